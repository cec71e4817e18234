/*
 * Moves the shared chapter index by one at a press and has the reading page rebuilt from it.
 */
#include "app/navigation/buttonscap.hpp"

#include "app/navigation/ReadingPage.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace navigation {

void buttonscap::on_create() {
  listen(player().get(left_button).get<player::Button>(), [this] { Clickl(); });
  listen(player().get(right_button).get<player::Button>(), [this] { Clickr(); });
}

void buttonscap::Clickl() {
  // The two conditions run in turn, not as alternatives: from index 0 the first sets 50 and the
  // second brings it to 49.
  if (capitulo == 0) {
    capitulo = maxcapitulo;
    reading_page::rebuild();
  }
  if (capitulo > 0) {
    capitulo = capitulo - 1;
    reading_page::rebuild();
  }
}

void buttonscap::Clickr() {
  // Likewise from 49, to -1 and then to 0.
  if (capitulo == maxcapitulo - 1) {
    capitulo = -1;
    reading_page::rebuild();
  }
  if (capitulo < maxcapitulo - 1) {
    capitulo = capitulo + 1;
    reading_page::rebuild();
  }
}

}  // namespace navigation
