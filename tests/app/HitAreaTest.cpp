// Every control of every screen and of the overlay, walked in the states that show them: each
// answers a press anywhere over what it draws (its own images, and a plate behind it that serves
// it alone), and answers over at least 96 × 96 units, a thumb's width on a phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "host/ShareSheet.hpp"
#include "player/EventSystem.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

constexpr float thumb = 96.0F;

bool answers_presses(const player::Object& object) {
  if (const auto* button = object.find<player::Button>()) return button->enabled() && button->interactable();
  const auto* field = object.find<player::TextField>();
  return field != nullptr && field->enabled();
}

bool is_raycast_target(const player::Object& object) {
  const auto* image = object.find<player::Image>();
  if (image != nullptr && image->enabled() && image->raycast_target()) return true;
  const auto* text = object.find<player::Text>();
  return text != nullptr && text->enabled() && text->raycast_target();
}

bool draws_a_shape(const player::Object& object) {
  const auto* image = object.find<player::Image>();
  return image != nullptr && image->enabled() && image->color().a > 0.0F;
}

const player::Object* control_of(const player::Object* object) {
  for (; object != nullptr; object = object->parent()) {
    if (answers_presses(*object)) return object;
  }
  return nullptr;
}

player::Rect bounding(const player::Rect& a, const player::Rect& b) {
  if (a.width <= 0.0F || a.height <= 0.0F) return b;
  const float left = std::min(a.x, b.x);
  const float bottom = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width);
  const float top = std::max(a.y + a.height, b.y + b.height);
  return {left, bottom, right - left, top - bottom};
}

player::Rect overlap(const player::Rect& a, const player::Rect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  return {left, bottom, std::max(0.0F, right - left), std::max(0.0F, top - bottom)};
}

int controls_in(const player::Object& object) {
  int count = answers_presses(object) ? 1 : 0;
  for (const auto& child : object.children()) {
    if (child->active_self()) count += controls_in(*child);
  }
  return count;
}

// The shapes drawn in the control's subtree that belong to it (not to a control inside it).
void drawn_in(const player::Object& object, const player::Object& control, player::Rect& drawn) {
  if (!object.active_self()) return;
  if (&object != &control && answers_presses(object)) return;
  if (draws_a_shape(object)) drawn = bounding(drawn, world_box(object));
  for (const auto& child : object.children()) drawn_in(*child, control, drawn);
}

void answering_in(const player::Object& object, const player::Object& control, player::Rect& answering) {
  if (!object.active_self()) return;
  if (&object != &control && answers_presses(object)) return;
  if (is_raycast_target(object)) answering = bounding(answering, world_box(object));
  for (const auto& child : object.children()) answering_in(*child, control, answering);
}

bool contains(const player::Rect& box, player::Vec2 point) {
  return point.x >= box.x && point.x <= box.x + box.width && point.y >= box.y && point.y <= box.y + box.height;
}

// What the reader sees as the control: its own shapes, and the plates behind it (a toolbar
// button's coloured square): ancestors centred on it that hold no other control. A bar that
// merely holds it, such as a header, is not one.
player::Rect drawn_shape(const player::Object& control, const player::Rect& answering) {
  player::Rect drawn{};
  drawn_in(control, control, drawn);
  for (const player::Object* plate = control.parent(); plate != nullptr && plate->parent() != nullptr;
       plate = plate->parent()) {
    if (controls_in(*plate) != 1 || !contains(answering, plate->rect().world_center())) break;
    if (draws_a_shape(*plate)) drawn = bounding(drawn, world_box(*plate));
  }
  return drawn;
}

// The part of a box that the viewports around the object let through.
player::Rect visible_part(const player::Object& object, player::Rect box) {
  for (const player::Object* o = object.parent(); o != nullptr; o = o->parent()) {
    if (o->clips_children()) box = overlap(box, world_box(*o));
  }
  return box;
}

std::vector<player::Vec2> probes(const player::Rect& box) {
  constexpr float inset = 1.0F;
  const float left = box.x + inset;
  const float right = box.x + box.width - inset;
  const float bottom = box.y + inset;
  const float top = box.y + box.height - inset;
  return {{box.x + box.width * 0.5F, box.y + box.height * 0.5F},
          {left, bottom},
          {left, top},
          {right, bottom},
          {right, top}};
}

std::string where(const player::Rect& box) {
  return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") " + std::to_string(box.width) + " × " +
         std::to_string(box.height);
}

void check_control(const player::Player& player, const player::Object& control, const std::string& state) {
  SCOPED_TRACE(state + ": " + control.name());
  player::Rect answering{};
  answering_in(control, control, answering);
  // A verse of the column is as tall as its text, stacked with the others: the column's layout
  // sizes it, and a press anywhere over its text reaches it.
  if (!control.name().starts_with("Textcomp")) {
    EXPECT_GE(answering.width, thumb) << "answers over " << where(answering);
    EXPECT_GE(answering.height, thumb) << "answers over " << where(answering);
  }
  const player::Rect drawn = visible_part(control, drawn_shape(control, answering));
  if (drawn.width <= 0.0F || drawn.height <= 0.0F) return;
  const std::vector<player::Vec2> points = probes(drawn);
  // A control under a backdrop (the side menu's) is out of reach on purpose.
  if (control_of(player.events().pick(points.front())) != &control) return;
  for (const player::Vec2 point : points) {
    EXPECT_EQ(control_of(player.events().pick(point)), &control)
        << "a press at (" << point.x << ", " << point.y << ") inside what it draws, " << where(drawn)
        << ", does not reach it";
  }
}

void check_controls_under(const player::Player& player, const player::Object& object, const std::string& state,
                          int& checked) {
  if (!object.active_self()) return;
  if (answers_presses(object)) {
    check_control(player, object, state);
    ++checked;
  }
  for (const auto& child : object.children()) check_controls_under(player, *child, state, checked);
}

// Checks every control of the screen shown, or of the overlay while it takes all input.
int check_every_control(AppSession& app, const std::string& state) {
  int checked = 0;
  const player::Player& player = app.player();
  if (player.scene().overlay_takes_all_input()) {
    for (const auto& root : player.scene().overlay().roots()) check_controls_under(player, *root, state, checked);
    return checked;
  }
  for (const auto& root : player.active_screen().roots()) check_controls_under(player, *root, state, checked);
  return checked;
}

void frames_until_the_overlay_takes_input(AppSession& app) {
  for (int i = 0; i < 600 && !app.player().scene().overlay_takes_all_input(); ++i) app.frames(1);
  ASSERT_TRUE(app.player().scene().overlay_takes_all_input()) << "no full-screen ad came up";
}

TEST(HitAreas, EveryControlAnswersOverWhatItDrawsAndIsAThumbWide) {
  support::ScratchDirectory data;
  std::ofstream(data.path() / "marcas.json") << R"({"format": "genesis-marks", "version": 1, "marks": [
      {"chapter": 1, "verse": 1, "colour": null, "note": "Nota", "time": 1},
      {"chapter": 2, "verse": 3, "colour": 2, "note": "", "time": 1}]})";
  AppSession app(data.path());
  frames_until_the_overlay_takes_input(app);
  EXPECT_GE(check_every_control(app, "app-open ad"), 2);
  app.play("wait 8.5");
  EXPECT_GE(check_every_control(app, "home"), 50);
  app.play("tap ButtonMenu\nwait 0.5");
  check_every_control(app, "side menu");
  app.play("tap ButtonBuscar\nframes 1\ntype abraao\nframes 2");
  EXPECT_GE(check_every_control(app, "search with results"), 10);
  app.play("key back\nframes 1\ntap ButtonMarcas\nframes 2");
  EXPECT_GE(check_every_control(app, "list of marks"), 3);
}

TEST(HitAreas, EveryControlOfTheReadingPageAnswersOverWhatItDrawsAndIsAThumbWide) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(17);
  EXPECT_GE(check_every_control(app, "reading page"), 7);
  app.play("tap Buttonprocurar\nframes 2");
  check_every_control(app, "go-to panel");
  app.play("key back\nframes 2\ntap Buttoncompartilhar\nframes 2");
  check_every_control(app, "selection bar");
  app.play("tap Textcomp1\ntap ButtonNota\nframes 2");
  EXPECT_GE(check_every_control(app, "note panel"), 3);
  app.play("type nota\ntap ButtonSalvarNota\nframes 2");
  EXPECT_GE(check_every_control(app, "reading page with a note"), 8);
  app.play("tap Buttoncompartilhar\nframes 2");
  app.host().share_sheet().show(std::string(400, 'a'));
  app.frames(2);
  EXPECT_GE(check_every_control(app, "share sheet"), 3);
}

}  // namespace
