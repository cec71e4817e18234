/*
 * Takes a typed chapter number and jumps to it in two steps. Opening the panel clears the field
 * and arms the go button; a press of that button checks the text and leaves the target in `numer`
 * with `hinoliga` set. The next `on_frame` turns it into a chapter index, hides the panel and
 * rebuilds the page.
 */
#include "app/navigation/procurar.hpp"

#include "app/navigation/DecimalInt.hpp"
#include "app/navigation/ReadingPage.hpp"
#include "app/navigation/buttonscap.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace navigation {
namespace {

constexpr player::Vec3 shown{0.0F, 0.0F, 0.0F};
constexpr player::Vec3 hidden{3000.0F, 0.0F, 0.0F};

}  // namespace

void procurar::on_create() {
  search = false;
  trava = false;
  hinoliga = false;
  listen(player().get(search_button).get<player::Button>(), [this] { Clickpro(); });
  listen(player().get(go_button).get<player::Button>(), [this] { Clickhin(); });
}

void procurar::Clickpro() {
  log().info("clickpro");
  if (search) {
    hide_panel();
    return;
  }
  player().get(search_panel).rect().set_local_position(shown);
  player().get(number_field).get<player::TextField>().set_text("");
  trava = true;
  search = true;
}

void procurar::Clickhin() {
  const bool empty = player().get(field_placeholder).get<player::Text>().enabled();
  if (trava && !empty) {
    const std::string typed = player().get(number_field).get<player::TextField>().text();
    const std::optional<std::int32_t> number = read_decimal_int(typed);
    // Text that is no number leaves the panel open and the button armed, so the reader can correct
    // it.
    if (!number) return;
    if (*number <= 0) {
      numer = current_chapter_number();
    } else {
      // With 50 chapters "17" is kept and becomes index 16, while "51" falls back to the chapter
      // being read.
      numer = *number <= buttonscap::maxcapitulo ? typed : current_chapter_number();
      log().info("ok");
    }
    hinoliga = true;
    trava = false;
  }
  if (player().get(field_placeholder).get<player::Text>().enabled()) {
    log().info("enable");
    hinoliga = true;
  }
}

void procurar::on_frame() {
  if (!hinoliga) return;
  if (numer) {
    if (const auto number = read_decimal_int(*numer)) buttonscap::capitulo = *number - 1;
  }
  hide_panel();
  player().get(number_field).get<player::TextField>().set_text("");
  hinoliga = false;
  // Comes after `capitulo` is set, since the page is built from it.
  reading_page::rebuild();
}

void procurar::hide_panel() {
  player().get(search_panel).rect().set_local_position(hidden);
  search = false;
}

std::string procurar::current_chapter_number() const { return player::number_text(buttonscap::capitulo + 1); }

}  // namespace navigation
