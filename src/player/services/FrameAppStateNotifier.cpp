/*
 * Keeps each listener beside its controller's id and, on a change, runs the listeners in the order
 * they were added.
 */
#include "player/services/FrameAppStateNotifier.hpp"

#include "player/Player.hpp"

namespace player {

void FrameAppStateNotifier::add(ControllerId owner, Listener listener) {
  listeners_.emplace_back(owner, std::move(listener));
}

void FrameAppStateNotifier::remove(ControllerId owner) {
  std::erase_if(listeners_, [owner](const auto& entry) { return entry.first == owner; });
}

void FrameAppStateNotifier::notify(AppState state) const {
  // Walks a copy because a listener may change the list meanwhile: one added now waits for the
  // next change.
  const auto listeners = listeners_;
  for (const auto& [owner, listener] : listeners) {
    player_.run_step(owner, Step::callback, [&listener = listener, state] { listener(state); });
  }
}

}  // namespace player
