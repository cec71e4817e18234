#pragma once
// What every controller that outlives screen loads does when it is loaded: it marks its object
// to survive them, and if another of its class already lives, it removes its own object and
// takes no further part.

#include "player/Controller.hpp"
#include "player/Player.hpp"

namespace common {

inline void stay_alone(const player::Controller& controller) {
  player::Player& player = controller.player();
  player.mark_survivor(controller.object());
  if (player.count_controllers(controller.class_name()) > 1) player.destroy(controller.object());
}

}  // namespace common
