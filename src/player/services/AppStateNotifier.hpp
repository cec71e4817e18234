#pragma once
// Tells listeners when the app goes to the background and when it comes back. Listeners run on
// the main thread, as steps of the controller that added them. The desktop, headless and browser
// backends report the change as frame input and the player's own notifier passes it on; an
// Android backend may bring one that follows the system's lifecycle instead.

#include <functional>

#include "player/Input.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {

class AppStateNotifier {
 public:
  using Listener = std::function<void(AppState)>;

  virtual ~AppStateNotifier() = default;

  virtual void add(ControllerId owner, Listener listener) = 0;
  // Every listener of the controller goes.
  virtual void remove(ControllerId owner) = 0;
};

}  // namespace player
