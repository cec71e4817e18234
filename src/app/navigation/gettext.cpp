#include "app/navigation/gettext.hpp"

#include "app/navigation/Bookmark.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace navigation {

void gettext::on_create() {
  listen(player().get(bookmark_button).get<player::Button>(), [this] { bget(); });
}

void gettext::bget() {
  Scriptbutton::buttoncapi2 = bookmark::chapter(player());
  Scriptbutton::versi = 1;
  player().load_screen("pagina1");
}

}  // namespace navigation
