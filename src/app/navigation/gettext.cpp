/*
 * Names the bookmarked chapter when the screen is created, and reads the bookmark again at the
 * press. The chapter index and scroll mode are handed on through statics, set before the screen is
 * loaded.
 */
#include "app/navigation/gettext.hpp"

#include <string>

#include "app/navigation/Bookmark.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "book/BookText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace navigation {

void gettext::on_create() {
  listen(player().get(bookmark_button).get<player::Button>(), [this] { bget(); });
  // The stored index counts from 0 and `chapter_text` from 1: index 16 asks for chapter 17.
  std::string heading(book::chapter_text(bookmark::chapter_quietly(player()) + 1).front());
  while (!heading.empty() && (heading.back() == '\n' || heading.back() == ' ')) heading.pop_back();
  player().get(destination).get<player::Text>().set_text(heading);
}

void gettext::bget() {
  Scriptbutton::buttoncapi2 = bookmark::chapter(player());
  Scriptbutton::versi = 1;
  player().load_screen("pagina1");
}

}  // namespace navigation
