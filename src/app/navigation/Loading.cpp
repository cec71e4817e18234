/*
 * Looks for a press of the back key in every frame.
 */
#include "app/navigation/Loading.hpp"

#include "player/Player.hpp"

namespace navigation {

void Loading::on_frame() {
  if (player().back_key_down()) player().quit();
}

}  // namespace navigation
