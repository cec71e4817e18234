/*
 * Keeps a column of line objects in step with the stored marks, and shows or hides it by moving
 * the panel. `show_lines` fills `linhas` from the store and pairs it by index with `objects_`, the
 * ids of the line objects, which are reused, added or destroyed until both have the same length.
 * `on_frame` recolours the lines when the look changes and makes them again when the store's
 * revision moves under an open panel. A button carries only its index, which `ir` looks up at the
 * press, so a reused line needs no new listener.
 */
#include "app/marks/listamarcas.hpp"

#include "app/appearance/ligado.hpp"
#include "app/common/Rgba.hpp"
#include "app/reader/destaque.hpp"
#include "app/search/busca.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace marks {
namespace {

using appearance::ligado;
using common::rgba;

// The panel is a root of the screen stretched over the canvas, moved away by its anchored position.
constexpr player::Vec2 shown{0.0F, 0.0F};
constexpr player::Vec2 hidden{4000.0F, 0.0F};

constexpr float line_width = 720.0F;
constexpr float text_width = 680.0F;
constexpr float first_top = 12.0F;
constexpr float gap = 14.0F;
constexpr float pad = 14.0F;
constexpr float words_height = 72.0F;  // two lines of the verse's words
constexpr float note_height = 36.0F;
// A line without a note still answers over a thumb's height.
constexpr float bare_height = pad + words_height + pad;
// 14 + 72 + 36 + 14 = 136, against 100 for a line without a note.
constexpr float noted_height = pad + words_height + note_height + pad;

struct LineLook {
  player::Color text;
  player::Color note;
  player::Color plain;  // behind a line without a highlight
};
constexpr LineLook light{rgba(42, 38, 20), rgba(42, 38, 20), rgba(255, 255, 255)};
constexpr LineLook dark{rgba(240, 255, 255), rgba(240, 255, 255), rgba(12, 42, 58)};

// The note's line starts with the pencil that marks a note on the page, which only DejaVu draws.
constexpr const char* pencil = "\u270E ";

text::TextStyle line_style(const char* family, float size) {
  text::TextStyle style;
  style.family = family;
  style.size = size;
  style.alignment = text::Alignment::upper_left;
  style.horizontal = text::HorizontalOverflow::wrap;
  style.vertical = text::VerticalOverflow::truncate;
  return style;
}

// `top` counts downwards from the line's upper edge, while the anchored position grows upwards,
// hence the minus sign: the note, below 14 of padding and 72 of words, sits at -86.
player::Object& add_text(player::Player& player, player::Object& line, const char* name, const char* family, float size,
                         float top, float height) {
  player::Object& object = player.create_object(name);
  object.set_parent(&line, false);
  object.rect().set_anchors({0.5F, 1.0F}, {0.5F, 1.0F});
  object.rect().set_pivot({0.5F, 1.0F});
  object.rect().set_anchored_position(player::Vec2{0.0F, -top});
  object.rect().set_size_delta({text_width, height});
  auto& text = object.add<player::Text>();
  text.set_style(line_style(family, size));
  // The text lets a press through to the button of the line it lies on.
  text.set_raycast_target(false);
  return object;
}

std::string count_text(std::size_t count) {
  if (count == 0) return "";
  return player::number_text(static_cast<std::int32_t>(count)) + (count == 1 ? " versículo" : " versículos");
}

}  // namespace

// The ids are dropped together with the lines, so the first `show_lines` after this makes its
// objects anew.
void listamarcas::on_create() {
  aberto = false;
  linhas.clear();
  objects_.clear();
  player().get(panel).rect().set_anchored_position(hidden);
  listen(player().get(open_button).get<player::Button>(), [this] { abrir(); });
  listen(player().get(close_button).get<player::Button>(), [this] { fechar(); });
}

void listamarcas::on_frame() {
  const std::uint64_t look = ligado::acion ? 1U : 0U;
  if (!styled_.holds(player(), look)) {
    restyle();
    styled_.applied(player(), look);
  }
  // An import from the panel's foot changes the marks under the open list.
  if (aberto && reader::destaque::marcas && reader::destaque::marcas->revision() != shown_revision_) show_lines();
  // `aberto` is tested first so that a closed panel does not take the key from other controllers.
  if (aberto && player().take_back_key()) fechar();
}

// The lines are made on every opening because `on_frame` ignores changes of the store while the
// panel is closed.
void listamarcas::abrir() {
  show_lines();
  player().get(panel).rect().set_anchored_position(shown);
  aberto = true;
}

void listamarcas::fechar() {
  player().get(panel).rect().set_anchored_position(hidden);
  aberto = false;
}

void listamarcas::ir(std::size_t line) {
  if (line >= linhas.size()) return;
  search::busca::ir_para(player(), linhas[line].chapter, linhas[line].verse, "");
}

void listamarcas::show_lines() {
  linhas = reader::destaque::marcas ? MarkList::lines(reader::destaque::marcas->marks()) : std::vector<MarkLine>{};
  // Taken together with the marks; with an older revision here `on_frame` would make the lines
  // again in every frame.
  shown_revision_ = reader::destaque::marcas ? reader::destaque::marcas->revision() : 0;
  float top = first_top;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    player::Object& object = line_object(i);
    const MarkLine& line = linhas[i];
    object.get_in_subtree<player::Text>().set_text(line.verse_words);
    // The note is child 1 because `line_object` adds the words first; `restyle` counts on the same
    // order.
    player::Object& note = *object.children().at(1);
    note.get<player::Text>().set_text(line.note_line.empty() ? std::string() : pencil + line.note_line);
    note.set_active(!line.note_line.empty());
    const float height = line.note_line.empty() ? bare_height : noted_height;
    object.rect().set_anchored_position(player::Vec2{0.0F, -top});
    object.rect().set_size_delta({line_width, height});
    // A first line without a note starts at 12 and is 100 high, so the next starts at 12 + 100 +
    // 14 = 126. After the last line `top` is the height of the whole content, closing gap
    // included.
    top += height + gap;
  }
  // Objects left from a longer list go: with 5 objects and 3 lines, those at 3 and 4 are
  // destroyed, and their ids are cut off below.
  for (std::size_t i = linhas.size(); i < objects_.size(); ++i) {
    if (player::Object* gone = player().object(objects_[i])) player().destroy(*gone);
  }
  if (objects_.size() > linhas.size()) objects_.resize(linhas.size());
  player::Object& list_content = player().get(content);
  list_content.rect().set_size_delta({list_content.rect().size_delta().x, top});
  // Puts the list back at its top, also when it is made again while open.
  list_content.rect().set_anchored_position(player::Vec2{list_content.rect().anchored_position().x, 0.0F});
  player().get(count_label).get<player::Text>().set_text(count_text(linhas.size()));
  player().get(empty_hint).get<player::Text>().set_enabled(linhas.empty());
  // Needed even when the look is unchanged: new objects have no colours yet, and a reused one may
  // still wear another verse's highlight.
  restyle();
}

// A line is a button over a plate in the verse's highlight colour, holding its words and its
// note's line as two texts.
player::Object& listamarcas::line_object(std::size_t index) {
  // An id whose object no longer exists falls through, and a new object takes over the same slot.
  if (index < objects_.size()) {
    if (player::Object* kept = player().object(objects_[index])) return *kept;
  }
  player::Object& object = player().create_object(line_prefix + player::number_text(static_cast<std::int32_t>(index)));
  object.set_parent(&player().get(content), false);
  object.rect().set_anchors({0.5F, 1.0F}, {0.5F, 1.0F});
  object.rect().set_pivot({0.5F, 1.0F});
  object.add<player::Image>().set_sprite("rounded");
  listen(object.add<player::Button>(), [this, index] { ir(index); });
  add_text(player(), object, "TextoMarca", "arial", 30.0F, pad, words_height);
  add_text(player(), object, "NotaMarca", "dejavu-sans", 24.0F, pad + words_height, note_height);
  if (index >= objects_.size()) objects_.resize(index + 1, player::no_object);
  objects_[index] = object.id();
  return object;
}

// Either list may be the shorter one when this runs, so the loop stops at the end of the shorter;
// before the first opening it does nothing.
void listamarcas::restyle() const {
  const LineLook& look = ligado::acion ? dark : light;
  for (std::size_t i = 0; i < objects_.size() && i < linhas.size(); ++i) {
    player::Object* object = player().object(objects_[i]);
    if (object == nullptr) continue;
    const std::optional<std::int32_t> colour = linhas[i].colour;
    object->get<player::Image>().set_color(colour ? reader::destaque::highlight_color(*colour) : look.plain);
    object->children().at(0)->get<player::Text>().set_color(look.text);
    object->children().at(1)->get<player::Text>().set_color(look.note);
  }
}

}  // namespace marks
