/*
 * Keeps the screen's name from creation and uses it to decide what the back key does: quit on
 * "inicio", go there from any other screen.
 */
#include "app/navigation/scape.hpp"

#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Screen.hpp"

namespace navigation {

void scape::on_create() { scene = object().screen().name(); }

void scape::on_frame() {
  if (!player().back_key_down()) return;
  if (scene == "inicio") {
    player().quit();
  } else {
    player().load_screen("inicio");
  }
}

}  // namespace navigation
