/*
 * Turns the selected verses into lines for the voice and keeps the button's label and the verse
 * colours in step with it. A press builds the lines from the selection that pagina2 shares, and
 * the voice's callbacks come back through the player's hand-over. Each reading has a number that
 * its callbacks carry, and one whose number is no longer current is dropped. The frame step stops
 * a reading whose selection has ended, then renews the label and the marked verse's colour.
 */
#include "app/reader/ouvir.hpp"

#include <algorithm>

#include "app/appearance/ligado.hpp"
#include "app/common/Rgba.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/reader/ColumnScroll.hpp"
#include "app/reader/pagina2.hpp"
#include "app/reader/share2.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/services/Speech.hpp"

namespace reader {
namespace {

// The verse being read: the dark look's teal, and a deeper one on the light page.
constexpr player::Color reading_light = common::rgba(0, 112, 132);
constexpr player::Color reading_dark = common::rgba(0, 255, 212);
constexpr float no_sound_seconds = 2.0F;

// A verse string without its number, the blank after it and its line end.
std::string spoken(std::string_view verse) {
  // "12 No princípio\n" becomes "No princípio"; a string without a blank is kept whole but for its
  // end.
  const std::size_t blank = verse.find(' ');
  std::string_view body = blank == std::string_view::npos ? verse : verse.substr(blank + 1);
  while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.remove_suffix(1);
  return std::string(body);
}

}  // namespace

ouvir::~ouvir() {
  if (voice_ != nullptr && lendo) voice_->stop();
}

void ouvir::preset(std::string_view field, const player::FieldValue& value) {
  if (field == "velocidade" && std::holds_alternative<std::int64_t>(value)) {
    // Clamped while still 64 bits wide, so a huge number becomes 450 instead of being cut by the
    // cast.
    velocidade = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::get<std::int64_t>(value), 80, 450));
  } else {
    Controller::preset(field, value);
  }
}

void ouvir::on_create() {
  lendo = false;
  marcado = 0;
  semsom = false;
  listen(player().get(listen_button).get<player::Button>(), [this] { Clickouvir(); });
}

void ouvir::on_frame() {
  if (lendo && !share2::compartilhamento) stop_reading();
  restyle();
  // mark() only records the verse. The colour is put on again in each frame, so it follows a
  // change of look and wins over the red that a tap gives.
  if (marcado > 0 && same_chapter()) {
    if (player::Object* verse = player().find(pagina2::verse_name(marcado))) {
      verse->get<player::Text>().set_color(appearance::ligado::acion ? reading_dark : reading_light);
    }
  }
}

void ouvir::Clickouvir() {
  if (lendo) {
    stop_reading();
  } else {
    start_reading();
  }
}

void ouvir::start_reading() {
  if (pagina2::compartdict.empty() || !pagina2::atualist) return;
  std::vector<player::Speech::Line> lines;
  versos.clear();
  const std::int32_t chapter = navigation::buttonscap::capitulo + 1;
  for (const std::int32_t verse : pagina2::compartdict.keys()) {
    const std::string& text = pagina2::compartdict.at(verse);
    const auto at = static_cast<std::size_t>(verse);
    // A selection can hold verses of another chapter under the same numbers, so the text decides.
    // Such a verse is still read, but gets 0 in `versos`, which must stay as long as `lines`
    // because mark() looks verses up by line.
    const bool shown = at < pagina2::atualist->size() && (*pagina2::atualist)[at] == text;
    versos.push_back(shown ? verse : 0);
    lines.push_back({shown ? chapter : 0, verse, spoken(text)});
  }
  voice_ = player().services().find_speech();
  if (voice_ == nullptr) {
    log().error("reading aloud cannot start: this program has no voice to read aloud with");
    say_no_sound();
    return;
  }
  chapter_ = pagina2::atualist;
  const std::uint64_t reading = ++reading_;
  player::Player& p = player();
  const player::ControllerId self = id();
  player::Speech::Listener listener{[&p, self, this, reading](std::size_t line) {
                                      p.hand_over(self, [this, reading, line] { mark(reading, line); });
                                    },
                                    [&p, self, this, reading] { p.hand_over(self, [this, reading] { end(reading); }); },
                                    [&p, self, this, reading](const std::string& why) {
                                      p.hand_over(self, [this, reading, why] {
                                        // end() checks the number too, but without this test an
                                        // old reading's failure would still be logged and change
                                        // the button.
                                        if (reading != reading_) return;
                                        end(reading);
                                        log().error("reading aloud stopped: " + why);
                                        say_no_sound();
                                      });
                                    }};
  // Set before speak(), so that an end or a failure reported during that call is not overwritten.
  lendo = true;
  voice_->speak(std::move(lines), velocidade, std::move(listener));
}

void ouvir::stop_reading() {
  // The number moves on first, so news of the stopped reading that still waits in the hand-over no
  // longer matches.
  ++reading_;
  if (voice_ != nullptr) voice_->stop();
  lendo = false;
  unmark();
}

void ouvir::mark(std::uint64_t reading, std::size_t line) {
  if (reading != reading_ || line >= versos.size()) return;
  unmark();
  marcado = versos[line];
  if (marcado <= 0 || !same_chapter()) return;
  const std::string name = pagina2::verse_name(marcado);
  if (player().find(name) == nullptr) return;
  if (!column_scroll::in_view(player(), name)) column_scroll::bring_to_top(player(), name);
}

void ouvir::end(std::uint64_t reading) {
  if (reading != reading_) return;
  lendo = false;
  unmark();
}

// The verse goes back to red while it is still selected, to the look's colour otherwise.
void ouvir::unmark() {
  if (marcado <= 0) return;
  const std::int32_t verse = marcado;
  // Cleared before the early returns, so the mark is forgotten even when the chapter has gone.
  // Object names repeat from chapter to chapter, and a late recolouring would hit another verse.
  marcado = 0;
  if (!same_chapter()) return;
  player::Object* object = player().find(pagina2::verse_name(verse));
  if (object == nullptr) return;
  const std::vector<std::int32_t> selected = pagina2::compartdict.keys();
  const bool still_selected =
      share2::compartilhamento && std::find(selected.begin(), selected.end(), verse) != selected.end();
  object->get<player::Text>().set_color(still_selected ? pagina2::selected_color : pagina2::verse_color(1.0F));
}

// The reason is in the log; the reader only learns that there is no sound, for a moment.
void ouvir::say_no_sound() {
  semsom = true;
  // With failures at 0 and 1.5 seconds, the first task finds a newer number at 2 seconds and does
  // nothing; the second clears the label at 3.5.
  const std::uint64_t shown = ++no_sound_;
  player().start_task(*this, no_sound_seconds, [this, shown] {
    if (shown == no_sound_) semsom = false;
  });
}

void ouvir::restyle() {
  const std::uint64_t look = lendo ? 1U : semsom ? 2U : 0U;
  if (styled_.holds(player(), look)) return;
  const char* label = lendo ? "Parar" : semsom ? "Sem som" : "Ouvir";
  player().get(listen_button).get_in_subtree<player::Text>().set_text(label);
  styled_.applied(player(), look);
}

// False during a rebuild, when the verse objects are being destroyed and made again, and before
// the first reading, when `chapter_` is empty.
bool ouvir::same_chapter() const { return chapter_ && chapter_ == pagina2::atualist && pagina2::fram == pagina2::idle; }

}  // namespace reader
