/*
 * Steps the shared index capitulo down or up by one from two buttons, wrapping at both ends, and
 * sets pagina2::fram to 0 with every step.
 */
#include "navigation/buttonscap.hpp"

#include "player/Object.hpp"
#include "player/Player.hpp"
#include "reader/pagina2.hpp"

namespace navigation {

void buttonscap::on_create() {
  listen(player().get(left_button).get<player::Button>(), [this] { Clickl(); });
  listen(player().get(right_button).get<player::Button>(), [this] { Clickr(); });
}

void buttonscap::Clickl() {
  // Wraps in two steps: 0 becomes maxcapitulo, which the next test lowers to maxcapitulo - 1.
  if (capitulo == 0) {
    capitulo = maxcapitulo;
    reader::pagina2::fram = 0;
  }
  if (capitulo > 0) {
    capitulo = capitulo - 1;
    reader::pagina2::fram = 0;
  }
}

void buttonscap::Clickr() {
  // Likewise, the last index becomes -1 and then 0.
  if (capitulo == maxcapitulo - 1) {
    capitulo = -1;
    reader::pagina2::fram = 0;
  }
  if (capitulo < maxcapitulo - 1) {
    capitulo = capitulo + 1;
    reader::pagina2::fram = 0;
  }
}

}  // namespace navigation
