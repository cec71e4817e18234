#pragma once
// The player's own app-state notifier: the platform reports the change as frame input, and the
// frame passes it to every listener before anything else runs.

#include <utility>
#include <vector>

#include "player/services/AppStateNotifier.hpp"

namespace player {

class Player;

class FrameAppStateNotifier final : public AppStateNotifier {
 public:
  explicit FrameAppStateNotifier(Player& player) : player_(player) {}

  void add(ControllerId owner, Listener listener) override;
  void remove(ControllerId owner) override;
  // Each listener runs as a step of its controller; one may add or remove listeners meanwhile.
  void notify(AppState state) const;

 private:
  Player& player_;
  std::vector<std::pair<ControllerId, Listener>> listeners_;
};

}  // namespace player
