#include "app/reader/nota.hpp"

#include <chrono>

#include "app/appearance/ligado.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/pagina2.hpp"
#include "app/reader/share2.hpp"
#include "player/Failure.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/TextMetrics.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace reader {
namespace {

// The panel is a root of the screen stretched over the canvas, moved away by its anchored position.
constexpr player::Vec2 shown{0.0F, 0.0F};
constexpr player::Vec2 hidden{4000.0F, 0.0F};

// The mark sits in the column's left margin, level with the verse's first line; it answers over a
// thumb's width, and draws a pencil at the margin's middle, clear of a selected verse's bar.
constexpr float mark_reach = 96.0F;
constexpr float pencil_x = -42.0F;
constexpr float pencil_size = 34.0F;
constexpr const char* pencil = "\u270E";
constexpr player::Color light_pencil{0.69F, 0.251F, 0.165F, 1.0F};
constexpr player::Color dark_pencil{0.941F, 0.416F, 0.314F, 1.0F};

std::int32_t chapter_on_show() { return navigation::buttonscap::capitulo + 1; }

std::int64_t now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::size_t characters_in(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U ? 0 : 1;
  return count;
}

// A verse of the column reads "N text\n"; the panel shows the text alone.
std::string_view verse_text(std::string_view verse) {
  const std::size_t blank = verse.find(' ');
  if (blank != std::string_view::npos) verse.remove_prefix(blank + 1);
  while (!verse.empty() && (verse.back() == '\n' || verse.back() == '\r' || verse.back() == ' '))
    verse.remove_suffix(1);
  return verse;
}

player::Object* mark_of(const player::Object& verse) {
  for (const auto& child : verse.children()) {
    if (child->name() == nota::mark_name) return child.get();
  }
  return nullptr;
}

}  // namespace

void nota::on_create() {
  capitulo = 0;
  versiculo = 0;
  marked_dark_ = appearance::ligado::acion;
  player::Player& p = player();
  p.get(panel).rect().set_anchored_position(hidden);
  listen(p.get(note_button).get<player::Button>(), [this] { open_first_selected(); });
  listen(p.get(save_button).get<player::Button>(), [this] { salvar(); });
  listen(p.get(close_button).get<player::Button>(), [this] { fechar(); });
}

// Runs before the page's own step: in the frame whose step 3 shows the column, the verse objects
// made in step 2 take their marks, so that the column never shows without them.
void nota::on_frame() {
  if (versiculo > 0 && player().take_back_key()) fechar();
  if (pagina2::fram == 3 || marked_dark_ != appearance::ligado::acion) {
    marked_dark_ = appearance::ligado::acion;
    mark_notes();
  }
  if (versiculo > 0) follow_field();
}

void nota::open_first_selected() {
  const std::vector<std::int32_t> chosen = pagina2::compartdict.keys();
  std::int32_t first = 0;
  for (const std::int32_t verse : chosen) {
    const auto index = static_cast<std::size_t>(verse);
    if (pagina2::atualist && index < pagina2::atualist->size() &&
        (*pagina2::atualist)[index] == pagina2::compartdict.at(verse)) {
      first = verse;
      break;
    }
  }
  share2::sair(player());
  if (first > 0) abrir(first);
}

void nota::abrir(std::int32_t verse) {
  if (!pagina2::atualist || verse <= 0 || static_cast<std::size_t>(verse) >= pagina2::atualist->size()) return;
  capitulo = chapter_on_show();
  versiculo = verse;
  player::Player& p = player();
  p.get(reference_label)
      .get<player::Text>()
      .set_text("Gênesis " + player::number_text(capitulo) + ":" + player::number_text(verse));
  p.get(verse_label)
      .get<player::Text>()
      .set_text(std::string(verse_text((*pagina2::atualist)[static_cast<std::size_t>(verse)])));
  p.get(field).get<player::TextField>().set_text(destaque::marcas ? destaque::marcas->note(capitulo, verse) : "");
  shown_text_.reset();
  follow_field();
  p.get(panel).rect().set_anchored_position(shown);
  p.focus(p.get(field).id());
}

// The panel goes away even when the note cannot be saved; the log says why, and the page shows
// what the file holds.
void nota::salvar() {
  const std::string note = player().get(field).get<player::TextField>().text();
  const std::int32_t chapter = capitulo;
  const std::int32_t verse = versiculo;
  fechar();
  if (!destaque::marcas || verse <= 0) return;
  try {
    destaque::marcas->write_note(chapter, verse, note, now());
  } catch (const player::Failure& failed) {
    log().error(failed.what());
  }
  mark_notes();
}

void nota::fechar() {
  capitulo = 0;
  versiculo = 0;
  player().get(panel).rect().set_anchored_position(hidden);
  player().focus(player::no_object);
}

void nota::mark_notes() {
  for (std::int32_t i = 1; i < pagina2::valores; ++i) {
    if (player::Object* verse = player().find(pagina2::verse_name(i))) mark_verse(*verse, i);
  }
}

void nota::mark_verse(player::Object& verse, std::int32_t number) {
  player::Object* mark = mark_of(verse);
  const bool noted = destaque::marcas && !destaque::marcas->note(chapter_on_show(), number).empty();
  if (!noted) {
    if (mark != nullptr) player().destroy(*mark);
    return;
  }
  if (mark == nullptr) {
    mark = &player().create_object(std::string(mark_name));
    mark->set_parent(&verse, false);
    mark->rect().set_anchors({0.0F, 1.0F}, {0.0F, 1.0F});
    mark->rect().set_pivot({0.5F, 0.5F});
    mark->rect().set_size_delta({mark_reach, mark_reach});
    auto& reach = mark->add<player::Image>();
    reach.set_color({0.0F, 0.0F, 0.0F, 0.0F});
    auto& text = mark->add<player::Text>();
    text::TextStyle style = text.style();
    style.family = "dejavu-sans";
    style.size = pencil_size;
    style.alignment = text::Alignment::middle_center;
    style.horizontal = text::HorizontalOverflow::overflow;
    style.vertical = text::VerticalOverflow::overflow;
    text.set_style(style);
    text.set_text(pencil);
    text.set_raycast_target(false);
    auto& button = mark->add<player::Button>();
    button.set_spoken_name("Abrir a nota do versículo " + player::number_text(number));
    listen(button, [this, number] { abrir(number); });
  }
  // Level with the middle of the first line, whatever the font size.
  mark->rect().set_anchored_position(player::Vec2{pencil_x, -0.6F * static_cast<float>(pagina2::fonte)});
  mark->get<player::Text>().set_color(appearance::ligado::acion ? dark_pencil : light_pencil);
}

// The count says how much of the limit is used; once the note is taller than the field, its end
// stays in view, where the typing goes on.
void nota::follow_field() {
  const std::string& text = player().get(field).get<player::TextField>().text();
  if (shown_text_ == text) return;
  shown_text_ = text;
  player()
      .get(count_label)
      .get<player::Text>()
      .set_text(player::number_text(static_cast<std::int32_t>(characters_in(text))) + " / " +
                player::number_text(static_cast<std::int32_t>(MarkStore::longest_note)));
  player::Object& typed = player().get(field_text);
  auto& lines = typed.get<player::Text>();
  const float height = player().metrics().preferred_height(lines.style(), text, typed.rect().size().x);
  lines.set_alignment(height > typed.rect().size().y ? text::Alignment::lower_left : text::Alignment::upper_left);
}

}  // namespace reader
