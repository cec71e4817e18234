/*
 * Builds the reading column as a small state machine: `fram` picks one step a frame, and a rebuild
 * request puts it back to 0, even halfway through a build. Old verse objects are destroyed, the
 * chapter is fetched, new objects are made transparent in the staging area, and a frame later
 * their heights are read to stack and show them. The chapter, the selection, the font size and the
 * step are class-level, so other controllers of the page work from the same values. Taps on verses
 * fill the selection while choosing is on.
 */
#include "app/reader/pagina2.hpp"

#include "app/appearance/ligado.hpp"
#include "app/navigation/Bookmark.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/reader/SelectedMark.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/share2.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace reader {
namespace {

using navigation::buttonscap;
using navigation::Scriptbutton;

constexpr float column_width = 676.0F;
constexpr float staged_height = 30.0F;
constexpr float heading_y = 400.0F;
constexpr float panel_width = 800.0F;
constexpr float panel_y = 529.0F;
constexpr float panel_margin = 80.0F;

std::string height_key(std::int32_t index) { return "creay" + player::number_text(index); }

}  // namespace

void pagina2::preset(std::string_view field, const player::FieldValue& value) {
  if (field == "arial" && std::holds_alternative<std::string>(value)) {
    arial = std::get<std::string>(value);
  } else {
    Controller::preset(field, value);
  }
}

void pagina2::on_create() {
  livro.build();
  // The class-level values outlive the screen, so what an earlier page left in them is reset here.
  buttonscap::capitulo = Scriptbutton::buttoncapi2;
  sub2 = 0.0F;
  sub3 = 0.0F;
  rebuild();
  valores = 0;
  contagem = 0;
  compartdict = VerseSelection{};
  contar = 0;
  listen(player().get(size_button).get<player::Button>(), [this] { Clicks(); });
  // With any other `versi` the font size stays as it was. `versi` itself is left alone here,
  // because set_scroll_position() still needs it at the end of the build.
  if (Scriptbutton::versi == 1) {
    fonte = navigation::bookmark::font_size(player());
  } else if (Scriptbutton::versi == 0) {
    fonte = 40;
  }
}

void pagina2::on_frame() {
  switch (fram) {
    case 0:
      clear_column();
      break;
    case 1:
      choose_chapter();
      break;
    case 2:
      create_and_stage();
      break;
    case 3:
      measure_stack_show();
      break;
    default:
      break;
  }
  // rebuild() must not be called from inside a step: its 0 would become 1 here, and the next frame
  // would choose a chapter without clearing the old column.
  if (fram <= 3) fram = fram + 1;
}

void pagina2::clear_column() {
  player::Object& panel = player().get(column_panel);
  contagem = static_cast<std::int32_t>(panel.child_count());
  // Objects are found by name, so the panel may hold nothing but verse objects numbered from 0
  // without gaps.
  for (std::int32_t j = 0; j < contagem; ++j) player().destroy(player().get(verse_name(j)));
  // Objects staged by a build that a rebuild request cut short stay in the staging area; they
  // go too, so the page always ends with one set of verse objects.
  for (const auto& staged : player().get(staging_area).children()) player().destroy(*staged);
  player::Object& view = player().get(reading_view);
  view.get<player::ScrollView>().set_enabled(false);
  // The panel hangs from the canvas while the build runs; show_column() puts it back in the
  // reading view.
  panel.set_parent(&player().get(canvas), true);
}

void pagina2::choose_chapter() {
  atualist = livro.chapter(buttonscap::capitulo);
  creay.clear();
  sub = 0.0F;
  sub2 = 0.0F;
  valores = static_cast<std::int32_t>(atualist->size());
}

void pagina2::create_and_stage() {
  player::Object& staging = player().get(staging_area);
  for (std::int32_t i = 0; i < valores; ++i) stage_verse(i, staging);
  // The pointer serves only while a verse is being made; kept longer, it would outlive the object
  // at the next clearing.
  objToSpawn = nullptr;
  player().get(reading_view).get<player::ScrollView>().set_enabled(false);
}

void pagina2::stage_verse(std::int32_t index, player::Object& staging) {
  objToSpawn = &player().create_object(verse_name(index));
  player::Object& verse = *objToSpawn;
  if (index > 0) add_highlight(verse);
  auto& text = verse.add<player::Text>();
  auto& button = verse.add<player::Button>();
  verse.add<player::HeightFitter>();
  verse.set_parent(&staging, true);
  // Alpha 0 keeps the verse unseen in the staging area until show_column() gives it the full
  // colour.
  text.set_color(verse_color(0.0F));
  text.set_text(std::string((*atualist)[static_cast<std::size_t>(index)]));
  verse.rect().set_scale({1.0F, 1.0F, 1.0F});
  verse.rect().set_anchored_position(player::Vec3{0.0F, 0.0F, 0.0F});
  verse.rect().set_size_delta({column_width, staged_height});
  text::TextStyle style = text.style();
  style.family = arial;
  style.size = static_cast<float>(fonte);
  style.alignment = text::Alignment::middle_left;
  style.align_by_geometry = true;
  style.horizontal = text::HorizontalOverflow::wrap;
  style.vertical = text::VerticalOverflow::overflow;
  text.set_style(style);
  // offer_verses() reaches only objects that exist, so a column rebuilt while verses are being
  // chosen takes its roles here.
  button.set_spoken_role(spoken_role(index, share2::compartilhamento));
  listen(button, [this, index] { bt(index); });
}

// Drawn before the text, so behind it; shown once the column is, as the store holds it.
void pagina2::add_highlight(player::Object& verse) {
  auto& shade = verse.add<player::Image>();
  shade.set_raycast_target(false);
  shade.set_enabled(false);
}

// The heading is read as one, and the verses as text, unless they are being chosen.
player::Button::SpokenRole pagina2::spoken_role(std::int32_t index, bool choosing) {
  if (index == 0) return player::Button::SpokenRole::heading;
  return choosing ? player::Button::SpokenRole::button : player::Button::SpokenRole::text;
}

void pagina2::offer_verses(player::Player& player, bool choosing) {
  for (std::int32_t i = 0; i < valores; ++i) {
    player::Object* verse = player.find(verse_name(i));
    // In the middle of a build some objects may not exist yet; they get their role when they are
    // staged.
    if (verse == nullptr) continue;
    if (auto* button = verse->find<player::Button>()) button->set_spoken_role(spoken_role(i, choosing));
  }
}

// The order matters: the column's end is taken from the last verse's stacked position, and the
// scroll position is set once the column has its new height.
void pagina2::measure_stack_show() {
  stack_verses();
  show_column();
  set_scroll_position();
}

void pagina2::stack_verses() {
  for (std::int32_t k = 0; k < valores; ++k) {
    player::Object& verse = player().get(verse_name(k));
    const float height = verse.rect().size().y;
    if (k == 0) {
      verse.rect().set_anchored_position(player::Vec3{0.0F, heading_y, 0.0F});
      creay[height_key(0)] = height;
      verse.get<player::Text>().set_bold(true);
      log().info(player::number_text(creay[height_key(0)]));
      sub2 = creay[height_key(0)];
      continue;
    }
    creay[height_key(k)] = height;
    log().info(player::number_text(creay[height_key(k)]));
    const float y_previous = player().get(verse_name(k - 1)).rect().anchored_position().y;
    // Half of each neighbour's height separates the two positions, and two thirds of the font size
    // is added as a gap. With size 40, a heading at 400 that is 60 high and a first verse 100
    // high, `sub` is 400 - (50 + 30) = 320 and the verse goes to about 293.3.
    sub = y_previous - (0.5F * creay[height_key(k)] + 0.5F * creay[height_key(k - 1)]);
    verse.rect().set_anchored_position(player::Vec3{0.0F, sub + static_cast<float>(fonte) / -1.5F, 0.0F});
    const float y_k = verse.rect().anchored_position().y;
    sub3 = y_k - (creay[height_key(k)] + creay[height_key(k)]);
    log().info(player::number_text(sub3));
  }
}

void pagina2::show_column() {
  player::Object& panel = player().get(column_panel);
  panel.rect().set_anchored_position(player::Vec2{0.0F, panel_y});
  // The last verse is still in the staging area here, so the two are compared in world
  // coordinates. The chapter needs at least one element, or the name asked for would have index
  // -1.
  end_column_below_last_verse(panel, player().get(verse_name(valores - 1)));
  panel.set_parent(&player().get(reading_view), true);
  for (std::int32_t i = 0; i < valores; ++i) {
    player::Object& verse = player().get(verse_name(i));
    verse.set_parent(&panel, true);
    verse.get<player::Text>().set_color(verse_color(1.0F));
  }
  destaque::paint(player());
  auto& view = player().get(reading_view).get<player::ScrollView>();
  view.set_enabled(true);
  view.set_movement_type(player::ScrollView::MovementType::clamped);
}

// The column's top is where the panel was put (its pivot is at its top); it ends one margin below
// its last verse. A height of the heading's y less its height less `sub3` would run one and a half
// times the last verse's height past that verse, so a long last verse could not be read whole at
// the end of the scroll, and a short one at a small size would be cut.
void pagina2::end_column_below_last_verse(player::Object& panel, const player::Object& last) {
  const player::Rect box = last.rect().local_rect();
  const float last_bottom = last.rect().world_matrix().apply({0.0F, box.y}).y;
  const player::Rect column = panel.rect().local_rect();
  const float top = panel.rect().world_matrix().apply({0.0F, column.y + column.height}).y;
  // The y axis points up: a top at 500 and a last bottom at -1000 give 500 + 1000 + 80 = 1580, and
  // `sub2` keeps 1500, the height without the margin.
  const float height = top - last_bottom + panel_margin;
  panel.rect().set_size_delta({panel_width, height});
  sub2 = height - panel_margin;
}

// `versi` says where the reader lands: 0 sets the bar to 1, 1 takes the bookmark's place, and 2
// the place that Clicks() saved. The last two go back to 0 once used, so that the next build does
// not jump there again.
void pagina2::set_scroll_position() {
  auto& bar = player().get(reading_view).get_in_subtree<player::Scrollbar>();
  switch (Scriptbutton::versi) {
    case 0:
      bar.set_value(1.0F);
      log().info("versi0");
      break;
    case 1:
      bar.set_value(navigation::bookmark::scroll_value(player()));
      Scriptbutton::versi = 0;
      log().info("versi1");
      break;
    case 2:
      bar.set_value(altura * 0.5F);
      bar.set_value(altura);
      Scriptbutton::versi = 0;
      log().info("versi2");
      break;
    default:
      break;
  }
}

void pagina2::Clicks() {
  // From 40 the sizes run 50, 60, 70, then 20: the step to 80 is caught by the next line at once,
  // so 80 is never kept.
  if (fonte < 80) fonte = fonte + 10;
  if (fonte >= 80) fonte = 20;
  // Read before the build starts, since the column that the value belongs to is destroyed in its
  // first step.
  altura = player().get(reading_view).get_in_subtree<player::Scrollbar>().value();
  Scriptbutton::versi = 2;
  rebuild();
}

void pagina2::bt(std::int32_t buttonIndex) {
  log().info("Button hit " + player::number_text(buttonIndex));
  // The heading cannot be selected, and outside choosing a tap is only logged.
  if (!share2::compartilhamento || buttonIndex <= 0) return;
  player::Object& verse = player().get(verse_name(buttonIndex));
  verse.get<player::Text>().set_color(selected_color);
  selected_mark::show(player(), verse);
  // Removing first leaves one entry for each number. A second tap therefore keeps the verse
  // selected and the count unchanged, and verse 5 of a new chapter replaces verse 5 of the chapter
  // before.
  compartdict.remove(buttonIndex);
  compartdict.add(buttonIndex, std::string((*atualist).at(static_cast<std::size_t>(buttonIndex))));
  contar = static_cast<std::int32_t>(compartdict.size());
  auto& label = player().get(count_label).get<player::Text>();
  if (contar == 1) label.set_text(player::number_text(contar) + " Selecionado");
  if (contar >= 2) label.set_text(player::number_text(contar) + " Selecionados");
}

std::string pagina2::verse_name(std::int32_t index) { return "Textcomp" + player::number_text(index); }

player::Color pagina2::verse_color(float alpha) {
  constexpr float night = 250.0F / 255.0F;
  return appearance::ligado::acion ? player::Color{night, night, night, alpha} : player::Color{0.0F, 0.0F, 0.0F, alpha};
}

}  // namespace reader
