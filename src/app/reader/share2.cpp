/*
 * Runs verse selection through static state shared by the handlers and with pagina2, which holds
 * the chosen verses and their count. compart opens a selection, compart2 composes the text from
 * it, and OnShareClicked hands that text over and then ends through sair, the same way out that
 * the close button takes.
 */
#include "app/reader/share2.hpp"

#include "app/common/PlainTextShare.hpp"
#include "app/reader/SelectedMark.hpp"
#include "app/reader/pagina2.hpp"
#include "player/Failure.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace reader {
namespace {

constexpr player::Vec3 bar_shown{0.0F, -496.0F, 0.0F};
// Hiding only moves the bar sideways; nothing is made inactive.
constexpr player::Vec3 bar_hidden{4000.0F, -496.0F, 0.0F};

}  // namespace

void share2::on_create() {
  // The flags are static and outlive the controller, so each creation sets them afresh.
  compartilhamento = false;
  trava = 0;
  player::Player& p = player();
  listen(p.get(mode_button).get<player::Button>(), [&p] { compart(p); });
  listen(p.get(close_button).get<player::Button>(), [&p] { sair(p); });
  listen(p.get(share_button).get<player::Button>(), [&p] { compart2(p); });
}

void share2::compart(player::Player& player) {
  // compart2 only appends, so whatever an earlier selection left must go first.
  compartilhar.clear();
  player.get(bar).rect().set_local_position(bar_shown);
  compartilhamento = true;
  pagina2::offer_verses(player, true);
}

// While the page rebuilds some verse objects do not exist; the ones that do are recoloured, and
// the selection always ends, or the lock would refuse every later share.
void share2::sair(player::Player& player) {
  player.get(bar).rect().set_local_position(bar_hidden);
  const player::Color unselected = pagina2::verse_color(1.0F);
  for (std::int32_t i = 0; i < pagina2::valores; ++i) {
    player::Object* verse = player.find(pagina2::verse_name(i));
    if (verse == nullptr) continue;
    if (auto* text = verse->find<player::Text>()) text->set_color(unselected);
    selected_mark::clear(player, *verse);
  }
  trava = 0;
  compartilhamento = false;
  pagina2::offer_verses(player, false);
  pagina2::compartdict = VerseSelection{};
  pagina2::contar = 0;
  player.get(count_label).get<player::Text>().set_text("0 Seleccionado");
}

void share2::compart2(player::Player& player) {
  const std::vector<std::int32_t> keys = pagina2::compartdict.keys();
  for (std::int32_t i = 0; i < pagina2::contar; ++i) {
    // Verses follow the order of keys(); a count above the number of keys makes at() throw.
    compartilhar += pagina2::compartdict.at(keys.at(static_cast<std::size_t>(i)));
  }
  if (compartilhar.empty()) return;
  if (trava != 0) return;
  if (!pagina2::atualist || pagina2::atualist->empty()) throw player::Failure("no chapter is on show");
  compartilhar += "\n  ";
  compartilhar += pagina2::atualist->front();
  player.log().info(compartilhar);
  OnShareClicked(player);
}

void share2::OnShareClicked(player::Player& player) {
  // Set before the request goes out and taken off by sair, so a share asked for in between stops
  // at the check in compart2.
  trava = 1;
  common::share_plain_text(player.services().bridge(), compartilhar);
  sair(player);
}

}  // namespace reader
