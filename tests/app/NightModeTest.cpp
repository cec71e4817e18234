// The two looks of the home and reading screens, the switch that keeps its mode across screens
// for one run only, and the redraws a still screen does not cause.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "AppSession.hpp"
#include "app/appearance/LookColors.hpp"
#include "app/appearance/botaonoturno.hpp"
#include "app/appearance/ligado.hpp"
#include "player/Failure.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using appearance::botaonoturno;
using appearance::ligado;

// Drives the whole app with scripted taps and frames and compares what the home and reading
// screens show with one table of expected looks. check_screen picks the table rows of the active
// screen, and actual_text and expected_text turn both sides into strings, so one comparison serves
// colours, label texts, faces and sprites. The mode lives in two static flags, botaonoturno::liga
// and ligado::acion, which outlast a screen and even a session object. Tests that look at a screen
// first wait out the start, then flip the look on the home screen, and finish a chapter's build
// before checking the reading page.
player::Color rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0F, static_cast<float>(g) / 255.0F, static_cast<float>(b) / 255.0F, 1.0F};
}

// Alpha is part of the text, so two colours that differ only in opacity compare as different.
std::string text_of(player::Color c) {
  return player::number_text(c.r) + "," + player::number_text(c.g) + "," + player::number_text(c.b) + "," +
         player::number_text(c.a);
}

// Returns the first live controller whose dynamic type fits. It throws when there is none, so
// callers use the reference without a null check.
template <class Controller>
const Controller& controller_of(const player::Player& player) {
  for (const player::Controller* c : player.live_controllers()) {
    if (const auto* typed = dynamic_cast<const Controller*>(c)) return *typed;
  }
  throw std::logic_error("no such controller");
}

// A label's face: which of the controllers' design fields it should carry.
enum class Face { A, B, AA, BB };
// Stands for one of the toggle's two sprite fields, bible1 for dark and bible2 for light; the
// sprite's name is read only when a check runs.
struct Sprite {
  bool dark;
};
using Value = std::variant<player::Color, std::string, Face, Sprite>;

// label_text, label_face and heading_color search the named object's subtree; the others need the
// component on the object itself.
enum class Property { label_text, label_face, title_face, button_color, image_color, image_sprite, heading_color };

struct Row {
  const char* screen;
  std::vector<const char*> objects;
  Property property;
  Value dark;
  Value light;
};

std::string face_text(const std::string& asset, const std::string& material) { return asset + " / " + material; }

// Faces and sprites are read from the live controllers, so the expectation follows the design's
// fields instead of repeating their values. Colours and plain strings return before any controller
// is looked up, so the reading page's rows, all of them colours, need neither controller. A Face
// row needs both to be live, even for A or B, because both are fetched ahead of the switch.
std::string expected_text(const player::Player& player, const Value& value) {
  if (const auto* color = std::get_if<player::Color>(&value)) return text_of(*color);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* sprite = std::get_if<Sprite>(&value)) {
    const auto& toggle = controller_of<botaonoturno>(player);
    return sprite->dark ? toggle.bible1 : toggle.bible2;
  }
  const auto& toggle = controller_of<botaonoturno>(player);
  const auto& holder = controller_of<ligado>(player);
  switch (std::get<Face>(value)) {
    case Face::A:
      return face_text(toggle.FontAssetA, toggle.FontMaterialA);
    case Face::B:
      return face_text(toggle.FontAssetB, toggle.FontMaterialB);
    case Face::AA:
      return face_text(holder.FontAssetAA, holder.FontMaterialAA);
    case Face::BB:
      return face_text(holder.FontAssetBB, holder.FontMaterialBB);
  }
  return {};
}

std::string actual_text(const player::Player& player, const char* name, Property property) {
  const player::Object& object = player.get(name);
  switch (property) {
    case Property::label_text:
      return object.get_in_subtree<player::Label>().text();
    case Property::label_face: {
      const auto& label = object.get_in_subtree<player::Label>();
      return face_text(label.font_asset(), label.material());
    }
    case Property::title_face: {
      const auto& label = object.get<player::Label>();
      return face_text(label.font_asset(), label.material());
    }
    // A button's colour is that of its target image, which is reached through the button and not
    // through an Image on the named object.
    case Property::button_color:
      return text_of(object.get<player::Button>().target_image().color());
    case Property::image_color:
      return text_of(object.get<player::Image>().color());
    case Property::image_sprite:
      return object.get<player::Image>().sprite();
    case Property::heading_color:
      return text_of(object.get_in_subtree<player::Text>().color());
  }
  return {};
}

// Expected values for both looks; a row applies to each of its objects. An object may stand in
// several rows, as ButtonNoturno does for its text, face and colour.
const std::vector<Row>& look_table() {
  static const std::vector<Row> rows{
      {"inicio", {"ButtonNoturno"}, Property::label_text, std::string("Modo Escuro"), std::string("Modo Claro")},
      {"inicio", {"ButtonNoturno", "Buttonrate", "Buttonshare"}, Property::label_face, Face::A, Face::B},
      {"inicio",
       {"ButtonNoturno", "Buttonrate", "Buttonshare"},
       Property::button_color,
       rgb(55, 164, 180),
       rgb(180, 176, 55)},
      {"inicio", {"Imagenotu"}, Property::image_sprite, Sprite{true}, Sprite{false}},
      {"inicio", {"Titulo"}, Property::title_face, Face::AA, Face::BB},
      {"inicio", {"Canvas"}, Property::image_color, rgb(55, 164, 180), rgb(178, 177, 85)},
      {"inicio", {"Scrollbarlate"}, Property::image_color, rgb(110, 171, 168), rgb(165, 171, 110)},
      {"inicio", {"Handlelate", "ButtonMenu"}, Property::image_color, rgb(0, 255, 212), rgb(255, 235, 53)},
      {"inicio", {"Buttonget", "Button1", "Button2", "Button27", "Button50"}, Property::label_face, Face::AA, Face::BB},
      {"pagina1", {"PanelScroolView"}, Property::heading_color, rgb(240, 255, 255), rgb(0, 0, 0)},
      {"pagina1", {"background"}, Property::image_color, rgb(0, 15, 34), rgb(255, 255, 255)},
      {"pagina1", {"Scrollbar"}, Property::image_color, rgb(110, 171, 168), rgb(250, 183, 72)},
      {"pagina1",
       {"Handle", "Panelbuttonprocurar", "Panelbuttonsize", "Panelbuttonmarcador", "Buttonhino", "Buttoncompartilhar"},
       Property::image_color,
       rgb(0, 255, 212),
       rgb(255, 235, 53)},
  };
  return rows;
}

// Checks only the rows of the screen that is active now. A screen without rows passes with nothing
// compared, so assert the screen's name first where a failed change of screen must not go
// unnoticed.
void check_screen(AppSession& app, bool dark) {
  const std::string screen = app.player().active_screen_name();
  for (const Row& row : look_table()) {
    if (row.screen != screen) continue;
    for (const char* name : row.objects) {
      EXPECT_EQ(actual_text(app.player(), name, row.property), expected_text(app.player(), dark ? row.dark : row.light))
          << (dark ? "dark" : "light") << " look, " << screen << ", " << name;
    }
  }
}

// Opens the side menu, flips the switch and drags the menu shut again.
void switch_look(AppSession& app) {
  // This toggles and does not set: from the light start one call gives dark and a second gives
  // light again. The home screen must be active, as its menu button is tapped first.
  app.play("tap ButtonMenu\nwait 0.5\ntap ButtonNoturno\nframes 2\ndrag MenuPanel -400 0 0.2\nwait 0.5");
}

// The parameter is true for the dark look and false for the light one.
class Looks : public ::testing::TestWithParam<bool> {};

TEST_P(Looks, EveryObjectOfBothScreensTakesTheLookInForce) {
  const bool dark = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8\nframes 2");
  ASSERT_EQ(app.player().active_screen_name(), "inicio");
  // The light case never touches the switch, so it checks the look the app starts with.
  if (dark) switch_look(app);
  // The two classes hold the mode in separate flags, which must agree.
  EXPECT_EQ(botaonoturno::liga, dark);
  EXPECT_EQ(ligado::acion, dark);
  check_screen(app, dark);

  app.show_chapter_button(3);
  app.play("tap Button3");
  app.finish_build();
  ASSERT_EQ(app.player().active_screen_name(), "pagina1");
  check_screen(app, dark);
}

INSTANTIATE_TEST_SUITE_P(DarkAndLight, Looks, ::testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "dark" : "light"); });

TEST(NightMode, TheModeOutlivesTheReadingPageWithoutARecountAndOneHolder) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  // Marked before the first frame, so that the lines logged during the start are among those
  // searched.
  std::size_t mark = app.mark();
  app.play("wait 8\nframes 1");
  std::vector<std::string> counted;
  for (const std::string& line : app.info_since(mark)) {
    if (line.starts_with("buttons.length = ")) counted.push_back(line);
  }
  // Comparing the whole list checks the number of such lines as well as the text: a second count
  // would fail here.
  EXPECT_EQ(counted, std::vector<std::string>{"buttons.length = 51"});
  EXPECT_EQ(controller_of<ligado>(app.player()).buttonstotal, 52);
  switch_look(app);

  app.show_chapter_button(4);
  app.play("tap Button4");
  app.finish_build();
  // Marked again just before going back, so that the count logged at the start is not mistaken for
  // a new one.
  mark = app.mark();
  app.play("key back\nframes 2");
  ASSERT_EQ(app.player().active_screen_name(), "inicio");
  for (const std::string& line : app.info_since(mark)) EXPECT_FALSE(line.starts_with("buttons.length"));
  // Coming home again must not leave a second holder beside the one that lasted through the
  // reading page.
  EXPECT_EQ(app.player().count_controllers("ligado"), 1);
  EXPECT_TRUE(botaonoturno::liga);
  EXPECT_TRUE(ligado::acion);
  check_screen(app, true);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(app.errors_since(0).empty()) << app.errors_since(0).front();

  switch_look(app);
  check_screen(app, false);
}

TEST(NightMode, ALaunchAfterARestartIsLight) {
  support::ScratchDirectory data;
  {
    // The inner scope ends the first session before a second one opens on the same data directory.
    AppSession app(data.path());
    app.play("wait 8");
    switch_look(app);
    ASSERT_TRUE(ligado::acion);
  }
  // Static flags keep their value for the whole process, so false here means that ending one
  // session and building the next has reset them. They are read before any frame is played.
  AppSession app(data.path());
  EXPECT_FALSE(botaonoturno::liga);
  EXPECT_FALSE(ligado::acion);
  app.play("wait 8\nframes 2");
  check_screen(app, false);
}

// A still screen sets every look again each frame; none of it may count as a change.
TEST_P(Looks, AStillScreenIsNotRedrawn) {
  const bool dark = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  // Each screen's banner is filled a moment after the screen opens; that is a change.
  app.play("wait 8\nwait 1");
  if (dark) switch_look(app);
  std::uint64_t revision = app.player().look_revision();
  app.frames(30);
  EXPECT_EQ(app.player().look_revision(), revision) << "home screen";

  app.open_chapter(1);
  app.play("wait 1");
  // Opening the chapter changed the look, so the comparison needs a fresh starting value.
  revision = app.player().look_revision();
  app.frames(30);
  EXPECT_EQ(app.player().look_revision(), revision) << "reading page";
}

// A still screen skips its lookups, yet any other change to a styled object still moves the look
// revision and is overwritten in the very next frame.
TEST_P(Looks, AnotherChangeToAStyledObjectIsOverwrittenInTheNextFrame) {
  const bool dark = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8\nwait 1");
  if (dark) switch_look(app);
  // Lets the screen come to rest first, so that the changes below meet the state in which lookups
  // are skipped.
  app.frames(30);
  // No row of the table has this colour, so a change left standing cannot pass for either look.
  const player::Color odd = rgb(1, 2, 3);
  // The four changes cover an image's colour, a label's face, a button's colour and a sprite.
  app.get("Canvas").get<player::Image>().set_color(odd);
  app.get("Button27").get_in_subtree<player::Label>().set_font_asset("odd");
  app.get("Buttonrate").get<player::Button>().target_image().set_color(odd);
  app.get("Imagenotu").get<player::Image>().set_sprite("odd");
  // Exactly one frame: with more, a late overwrite would pass too.
  app.frames(1);
  check_screen(app, dark);

  app.open_chapter(1);
  app.play("wait 1");
  app.frames(30);
  app.get("Buttonhino").get<player::Image>().set_color(odd);
  app.get("PanelScroolView").get_in_subtree<player::Text>().set_color(odd);
  app.frames(1);
  check_screen(app, dark);
}

TEST(NightMode, AMissingObjectEndsTheStepThereOnceAndTheNextFramesTryAgain) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8\nframes 2");
  switch_look(app);
  // Renaming hides the object from lookups by name without destroying it, so it can be given back
  // later.
  app.get("Scrollbarlate").set_name("Scrollbarlate (renamed)");
  const std::size_t mark = app.mark();
  // Set directly instead of through the menu, so that the new look is first applied in the counted
  // frames below.
  botaonoturno::liga = false;
  app.frames(20);
  // Items before the missing object take the new look, the ones after it keep the old one.
  EXPECT_EQ(text_of(app.get("Canvas").get<player::Image>().color()), text_of(rgb(178, 177, 85)));
  // This is still the dark colour, as Handlelate comes after the missing object.
  EXPECT_EQ(text_of(app.get("Handlelate").get<player::Image>().color()), text_of(rgb(0, 255, 212)));
  // The step fails in each of the 20 frames, but only the first failure is logged at once.
  ASSERT_EQ(app.errors_since(mark).size(), 1U);
  EXPECT_NE(app.errors_since(mark).front().find("ligado per-frame step: no active object named \"Scrollbarlate\""),
            std::string::npos);

  app.get("Scrollbarlate (renamed)").set_name("Scrollbarlate");
  app.frames(1);
  const std::vector<std::string> errors = app.errors_since(mark);
  // The first frame that succeeds brings the second line, which sums up the rest: 20 failures less
  // the one already logged leaves 19.
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_NE(errors.back().find("repeated 19 more times"), std::string::npos) << errors.back();
  EXPECT_EQ(text_of(app.get("Handlelate").get<player::Image>().color()), text_of(rgb(255, 235, 53)));
}

// What the table leaves to the look in force: the side menu's card, the go-to panel and its
// field, and the selection bar are dark in the dark look and light in the light one, and the
// go-to panel has an edge that stands out from the white page.
TEST_P(Looks, WhatTheTableLeavesFollowsTheLookInForce) {
  const bool dark = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8\nframes 2");
  if (dark) switch_look(app);
  const player::Color black{0.0F, 0.0F, 0.0F, 1.0F};
  // Contrast with black serves as a measure of brightness: below 2 passes as dark, above 15 as
  // light. The wide span between them fails in both looks.
  const auto check_follows = [&](const char* name) {
    const float from_black = contrast(app.get(name).get<player::Image>().color(), black);
    if (dark) {
      EXPECT_LT(from_black, 2.0F) << name;
    } else {
      EXPECT_GT(from_black, 15.0F) << name;
    }
  };
  // Checked before the chapter opens, while the home screen is still active.
  check_follows("MenuPanel");
  app.show_chapter_button(3);
  app.play("tap Button3");
  app.finish_build();
  for (const char* name : {"Caixa", "InputField", "fundo botoes2"}) check_follows(name);

  const player::Color page = app.get("background").get<player::Image>().color();
  const player::Color edge_color = app.get("BordaCaixa").get<player::Image>().color();
  // The edge may be translucent, so its visible colour is blended over the page before contrast is
  // taken. With alpha 0.5, an edge channel of 0 over a page channel of 1 gives 0.5.
  const auto mix = [&](float e, float p) { return e * edge_color.a + p * (1.0F - edge_color.a); };
  const player::Color edge{mix(edge_color.r, page.r), mix(edge_color.g, page.g), mix(edge_color.b, page.b), 1.0F};
  EXPECT_GE(contrast(edge, page), 3.0F);
  const player::Rect outer = world_box(app.get("BordaCaixa"));
  const player::Rect card = world_box(app.get("Caixa"));
  // All four comparisons are strict: the edge must reach past the card on every side, and equal
  // bounds on one side would leave no edge there.
  EXPECT_LT(outer.x, card.x);
  EXPECT_GT(outer.x + outer.width, card.x + card.width);
  EXPECT_LT(outer.y, card.y);
  EXPECT_GT(outer.y + outer.height, card.y + card.height);
}

TEST(NightMode, ALookColourOfTheDesignDataThatCannotBeReadStopsTheStart) {
  // In turn: one colour too few, one too many, an unknown leading word, a three-digit colour, and
  // a colour given by name.
  const char* const bad[] = {"image #FFFFFF", "image #FFFFFF #000000 #000000", "colour #FFFFFF #000000",
                             "image #FFF #000000", "image white #000000"};
  for (const char* value : bad) {
    appearance::LookColors colors;
    EXPECT_THROW(colors.preset("Caixa", std::string(value)), player::DesignError) << value;
  }
  appearance::LookColors colors;
  // A value that is not a string is refused as well.
  EXPECT_THROW(colors.preset("Caixa", std::int64_t{3}), player::DesignError);
  // The accepted form may begin with text instead of image, and may pair a six-digit colour with
  // an eight-digit one.
  EXPECT_NO_THROW(colors.preset("Buttonsair/Text", std::string("text #2A2614 #04262D80")));
}

}  // namespace
