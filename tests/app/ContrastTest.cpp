// Every text on show, in both looks and in the states that show them, against what is drawn
// behind it: the images under its centre, blended in the order they are drawn. Each reaches a
// contrast of 4.5:1, but for the verses of the column, whose colours the reading page fixes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/reader/pagina2.hpp"
#include "host/ShareSheet.hpp"
#include "player/Player.hpp"
#include "player/design/Assets.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/WidgetNames.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using player::Color;

constexpr float least_contrast = 4.5F;

// Lays a colour over a backdrop taken to be opaque, so the alpha of the one below is not read and
// the result's is 1: white at alpha 0.25 over black gives 0.25 in each channel.
Color over(Color top, Color below) {
  const auto mix = [&](float t, float b) { return t * top.a + b * (1.0F - top.a); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.0F};
}

std::string rgb(Color c) {
  const auto byte = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 255.0F))); };
  return "(" + byte(c.r) + ", " + byte(c.g) + ", " + byte(c.b) + ")";
}

bool contains(const player::Rect& box, player::Vec2 point) {
  return point.x >= box.x && point.x <= box.x + box.width && point.y >= box.y && point.y <= box.y + box.height;
}

// What is drawn, in drawing order: each object with an image or a text, and whether the
// viewports around it let its centre through.
struct Drawn {
  const player::Object* object;
  bool shown;
};

// Walks parent before children, so a later entry is drawn over an earlier one. An inactive object
// drops its whole subtree; an active one is listed even without an image or a text, since backdrop
// and ink_of sort those out later.
void collect(const player::Object& object, bool shown, std::vector<Drawn>& out) {
  if (!object.active_self()) return;
  out.push_back({&object, shown});
  const bool inner = !object.clips_children() || shown;
  for (const auto& child : object.children()) {
    const bool child_shown =
        inner && (!object.clips_children() || contains(world_box(object), child->rect().world_center()));
    collect(*child, child_shown, out);
  }
}

// The overlay comes last, so that its boxes can cover the texts of the screen and of the
// survivors.
std::vector<Drawn> drawing_order(const player::Player& player) {
  std::vector<Drawn> out;
  for (const auto& root : player.active_screen().roots()) collect(*root, true, out);
  for (const auto& root : player.survivors().roots()) collect(*root, true, out);
  for (const auto& root : player.scene().overlay().roots()) collect(*root, true, out);
  return out;
}

// An image that fills its rect behind a text: a plain box or a rounded one, not an icon.
const player::Image* backdrop(const player::Player& player, const player::Object& object) {
  const auto* image = object.find<player::Image>();
  if (image == nullptr || !image->enabled() || image->color().a <= 0.0F) return nullptr;
  if (image->sprite().empty()) return image;
  const player::Sprite* sprite = player.assets().sprite(image->sprite());
  return sprite != nullptr && sprite->shape == "rounded_box" ? image : nullptr;
}

struct Ink {
  std::string text;
  Color color;
};

// A text carries its own colour; a label's is its material's face multiplied by its tint, alpha
// included: a face of 0.5 under a tint of 0.5 shows as 0.25. A material that is not found counts
// as white, which leaves the tint unchanged.
std::optional<Ink> ink_of(const player::Player& player, const player::Object& object) {
  if (const auto* text = object.find<player::Text>(); text != nullptr && text->enabled()) {
    return Ink{text->text(), text->color()};
  }
  const auto* label = object.find<player::Label>();
  if (label == nullptr || !label->enabled()) return std::nullopt;
  const player::Material* material = player.assets().material(label->material());
  const Color face = material != nullptr ? material->face : Color{1.0F, 1.0F, 1.0F, 1.0F};
  const Color tint = label->color();
  return Ink{label->text(), {face.r * tint.r, face.g * tint.g, face.b * tint.b, face.a * tint.a}};
}

// A text centred outside these bounds, as in a panel parked to the side, is not on show and is
// skipped.
bool canvas_holds(player::Vec2 point) { return point.x >= 0 && point.x <= 800 && point.y >= 0 && point.y <= 1440; }

// Checks every text on top at its centre; answers how many were checked.
int check_texts(AppSession& app, const std::string& state) {
  // The drawing order serves twice for each text: the entries after it tell whether it is covered,
  // and those up to it give the colour behind it.
  const player::Player& player = app.player();
  const std::vector<Drawn> order = drawing_order(player);
  int checked = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const player::Object& object = *order[i].object;
    const std::optional<Ink> ink = ink_of(player, object);
    if (!ink || ink->text.empty() || ink->color.a <= 0.0F || !order[i].shown) continue;
    if (object.name().starts_with("Textcomp")) continue;
    const player::Vec2 centre = object.rect().world_center();
    if (!canvas_holds(centre)) continue;
    bool covered = false;
    for (std::size_t j = i + 1; j < order.size() && !covered; ++j) {
      const player::Image* later = backdrop(player, *order[j].object);
      // A later box at half opacity or more hides the text, which is then left out; under a
      // fainter one it is still checked.
      covered = later != nullptr && later->color().a >= 0.5F && contains(world_box(*order[j].object), centre);
    }
    if (covered) continue;
    Color behind{0.0F, 0.0F, 0.0F, 1.0F};
    // The range takes in the object itself, whose own image lies behind its text. Blending runs
    // from the bottom up, starting at black, so an opaque box replaces whatever lay beneath it.
    for (std::size_t j = 0; j <= i; ++j) {
      const player::Image* image = backdrop(player, *order[j].object);
      if (image != nullptr && contains(world_box(*order[j].object), centre)) behind = over(image->color(), behind);
    }
    const Color shown = over(ink->color, behind);
    EXPECT_GE(contrast(shown, behind), least_contrast)
        << state << ": \"" << object.name() << "\" (" << ink->text.substr(0, 30) << ") " << rgb(shown) << " on "
        << rgb(behind);
    // Texts that fail the contrast are counted too, so a caller's minimum speaks only of how many
    // were reached.
    ++checked;
  }
  return checked;
}

// Must be entered on the home screen with the side menu closed, and each step starts where the one
// before left the app, so their order matters. The minimum counts catch a state that did not come
// up and would otherwise pass with nothing to check.
void check_every_state(AppSession& app, const std::string& look) {
  EXPECT_GE(check_texts(app, look + " home"), 30);
  app.play("tap ButtonMenu\nwait 0.6");
  EXPECT_GE(check_texts(app, look + " side menu"), 5);
  app.play("tap ButtonBuscar\nframes 2");
  EXPECT_GE(check_texts(app, look + " search, nothing typed"), 2);
  app.play("type mar\nframes 2");
  EXPECT_GE(check_texts(app, look + " search with results"), 10);
  app.play("tap Resultado3\nwait 1.5");
  ASSERT_EQ(app.player().active_screen_name(), "pagina1");
  check_texts(app, look + " reading page");
  app.play("tap Buttonprocurar\nwait 0.3");
  EXPECT_GE(check_texts(app, look + " go-to panel"), 2);
  app.play("tap InputField\ntype 12\nframes 2");
  check_texts(app, look + " go-to panel with a number");
  app.play("tap Buttonprocurar\nwait 0.3\ntap Buttoncompartilhar\nwait 0.3\ntap Textcomp3\nframes 2");
  EXPECT_GE(check_texts(app, look + " selection bar"), 3);
  // Headless, a share goes out as an event; the window and the browser bring up the sheet.
  app.host().share_sheet().show(std::string(*reader::pagina2::atualist->begin()) + "1 No princípio...");
  app.frames(2);
  EXPECT_GE(check_texts(app, look + " share sheet"), 4);
}

TEST(Contrast, EveryTextStandsOutFromWhatIsBehindItInTheLightLook) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 2");
  EXPECT_GE(check_texts(app, "splash"), 3);
  // Steps one frame at a time until the ad takes the input, and stops after 600 so that an ad that
  // never comes cannot hang the test.
  for (int i = 0; i < 600 && !app.player().scene().overlay_takes_all_input(); ++i) app.frames(1);
  EXPECT_GE(check_texts(app, "app-open ad"), 4);
  app.play("wait 8.5");
  check_every_state(app, "light");
}

TEST(Contrast, EveryTextStandsOutFromWhatIsBehindItInTheDarkLook) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  // The switch to the dark look sits in the side menu, so the menu is opened for it and then
  // dragged shut, which gives check_every_state the closed menu it starts from.
  app.play("wait 9\ntap ButtonMenu\nwait 0.6\ntap ButtonNoturno\nwait 0.2\ndrag MenuPanel -500 0 0.3\nwait 0.6");
  check_every_state(app, "dark");
}

}  // namespace
