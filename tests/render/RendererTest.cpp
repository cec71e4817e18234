#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "RenderScene.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Text.hpp"

namespace render::testing {
namespace {

using player::Color;

std::string scene(std::string_view objects) { return std::string(white_background) + ", " + std::string(objects); }

// A red square of 400 canvas units in the middle of the canvas, with an optional sprite.
std::string red_square(std::string_view name, std::string_view extra = "") {
  return R"({"name": ")" + std::string(name) + R"(", "rect": {"size": [400, 400]}, "image": {"color": "#FF0000")" +
         std::string(extra) + "}}";
}

TEST(RendererTest, LetterboxesTheCanvasWithBarsWhereItDoesNotReach) {
  RenderScene wide(white_background);
  ASSERT_TRUE(wide.draw(160, 144));
  EXPECT_EQ(wide.at(0, 72), letterbox);
  EXPECT_EQ(wide.at(39, 72), letterbox);
  EXPECT_EQ(wide.at(40, 72), white);
  EXPECT_EQ(wide.at(119, 72), white);
  EXPECT_EQ(wide.at(120, 72), letterbox);

  RenderScene tall(white_background);
  ASSERT_TRUE(tall.draw(80, 288));
  EXPECT_EQ(tall.at(40, 71), letterbox);
  EXPECT_EQ(tall.at(40, 72), white);
  EXPECT_EQ(tall.at(40, 215), white);
  EXPECT_EQ(tall.at(40, 216), letterbox);
}

TEST(RendererTest, ShowsTheBackdropWhereNoObjectDraws) {
  RenderScene empty(R"({"name": "Nothing"})");
  ASSERT_TRUE(empty.draw());
  EXPECT_EQ(empty.at(40, 72), (Rgb{Renderer::backdrop.r, Renderer::backdrop.g, Renderer::backdrop.b}));
}

// The outer viewport spans x 200..600 of the canvas, the inner one 400..800; the content under
// both is shown only where they overlap.
TEST(RendererTest, ClipsDescendantsToEveryClippingAncestor) {
  RenderScene view(scene(R"({"name": "Outer", "clips": true, "rect": {"size": [400, 400]}, "children": [
      {"name": "Inner", "clips": true, "rect": {"pos": [200, 0], "size": [400, 400]}, "children": [
        {"name": "Content", "rect": {"size": [1600, 1600]}, "image": {"color": "#FF0000"}}]}]})"));
  ASSERT_TRUE(view.draw());
  EXPECT_EQ(view.at_canvas(500, 720), red);
  EXPECT_EQ(view.at_canvas(300, 720), white);   // in the outer viewport only
  EXPECT_EQ(view.at_canvas(700, 720), white);   // in the inner viewport only
  EXPECT_EQ(view.at_canvas(500, 1000), white);  // above both
}

TEST(RendererTest, TintsAWhiteSpriteByTheImageColourAndLeavesItsRectElsewhere) {
  RenderScene dot(scene(red_square("Dot", R"(, "sprite": "dot")")), R"({"sprites": {"dot": {"shape": "circle"}}})");
  ASSERT_TRUE(dot.draw());
  EXPECT_EQ(dot.at_canvas(400, 720), red);
  EXPECT_EQ(dot.at_canvas(210, 910), white);  // inside the rect's corner, outside the disc
}

TEST(RendererTest, BlendsTranslucentColoursOverWhatIsBelow) {
  RenderScene veil(scene(R"({"name": "Veil", "rect": {"size": [400, 400]}, "image": {"color": [0, 0, 0, 0.5]}})"));
  ASSERT_TRUE(veil.draw());
  EXPECT_EQ(veil.at_canvas(400, 720), (Rgb{127, 127, 127}));
}

TEST(RendererTest, DrawsTheBookSpriteInItsTwoColours) {
  RenderScene book(R"({"name": "Book", "rect": {"size": [400, 400]}, "image": {"sprite": "bible"}})",
                   R"({"sprites": {"bible": {"shape": "book", "accent": "#FF0000"}}})");
  ASSERT_TRUE(book.draw());
  EXPECT_EQ(book.at_canvas(400 + 12, 720 + 44), red);     // on the cross
  EXPECT_EQ(book.at_canvas(400 + 80, 720 - 120), white);  // on the cover
  EXPECT_EQ(book.at_canvas(400 + 180, 720), black);       // beside the book
}

TEST(RendererTest, TurnsObjectsAboutTheirPivot) {
  RenderScene bar(scene(R"({"name": "Bar", "rect": {"size": [400, 40]}, "image": {"color": "#FF0000"}})"));
  ASSERT_TRUE(bar.draw());
  EXPECT_EQ(bar.at_canvas(400, 880), white);
  EXPECT_EQ(bar.at_canvas(560, 720), red);

  bar.object("Bar").rect().set_rotation({0.0F, 0.0F, 90.0F});
  ASSERT_TRUE(bar.draw());
  EXPECT_EQ(bar.at_canvas(400, 880), red);
  EXPECT_EQ(bar.at_canvas(560, 720), white);
}

TEST(RendererTest, SkipsInactiveSubtreesAndDisabledWidgets) {
  RenderScene hidden(scene(R"({"name": "Off", "active": false, "children": [)" + red_square("Child") + R"(]},
      {"name": "Disabled", "rect": {"size": [400, 400]}, "image": {"color": "#FF0000", "enabled": false}})"));
  ASSERT_TRUE(hidden.draw());
  EXPECT_EQ(hidden.count_unlike(white, 0, 0, 80, 144), 0);
}

TEST(RendererTest, DrawsTheSurvivorsOverTheActiveScreen) {
  RenderScene layers(scene(red_square("Front") + R"(,
      {"name": "Back", "rect": {"size": [400, 400]}, "image": {"color": "#0000FF"}})"));
  layers.player().mark_survivor(layers.object("Front"));
  ASSERT_TRUE(layers.draw());
  EXPECT_EQ(layers.at_canvas(400, 720), red);
}

TEST(RendererTest, RedrawsOnlyWhenTheLookOrTheSizeChanged) {
  RenderScene still(scene(red_square("Square")));
  EXPECT_TRUE(still.draw());
  EXPECT_FALSE(still.draw());

  auto& image = still.object("Square").get<player::Image>();
  image.set_color(Color{1.0F, 0.0F, 0.0F, 1.0F});
  EXPECT_FALSE(still.draw());

  image.set_color(Color{0.0F, 0.0F, 1.0F, 1.0F});
  EXPECT_TRUE(still.draw());
  EXPECT_EQ(still.at_canvas(400, 720), (Rgb{0, 0, 255}));

  EXPECT_TRUE(still.draw(40, 72));
  EXPECT_FALSE(still.draw(40, 72));
}

// An output may lend the renderer the pixels it shows (a window's surface): they are drawn as the
// renderer's own would be, and pixels lent anew (a surface made again, holding anything) are
// painted whole once the renderer is told, though nothing in the scene changed.
TEST(RendererTest, DrawsLentPixelsAsItsOwnAndPaintsNewOnesWholeOnceTold) {
  const std::string objects = scene(red_square("Square"));
  RenderScene own(objects);
  ASSERT_TRUE(own.draw());
  constexpr std::size_t bytes = 80U * 144U * 4U;
  std::vector<std::uint8_t> surface(bytes, 0x5A);
  RenderScene lent(objects);
  lent.lend(surface);
  ASSERT_TRUE(lent.draw());
  EXPECT_EQ(lent.count_unlike_picture(own.picture()), 0);
  EXPECT_FALSE(lent.draw());

  std::vector<std::uint8_t> renewed(bytes, 0x5A);
  lent.lend(renewed);
  lent.forget();
  ASSERT_TRUE(lent.draw());
  EXPECT_EQ(lent.count_unlike_picture(own.picture()), 0);
}

// A scroll view's content of turned stripes over the view's background and under a translucent
// bar that stays, moved between two pictures: the picture that moves pixels and paints what
// changed is the one a whole repaint makes.
struct ScrollCase {
  const char* name;
  float by;
};

class Scrolled : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolled, ContentGivesThePictureAWholeRepaintGives) {
  std::string stripes;
  for (int i = 0; i < 12; ++i) {
    stripes += std::string(i == 0 ? "" : ",") + R"({"name": "Stripe)" + std::to_string(i) +
               R"(", "rect": {"pos": [0, )" + std::to_string(700 - 130 * i) +
               R"(], "size": [700, 60], "rotation": 3}, "image": {"color": "#3050A0", "sprite": "box"}})";
  }
  const std::string objects = scene(R"({"name": "View", "clips": true, "rect": {"size": [600, 900]},
      "image": {"color": "#F0E0C0"}, "scroll_view": {"content": "Content", "movement": "unrestricted"},
      "children": [{"name": "Content", "rect": {"size": [600, 1800]}, "children": [)" +
                                    stripes + R"(]}]},
      {"name": "Bar", "rect": {"pos": [280, 0], "size": [30, 300]}, "image": {"color": [0, 0, 0, 0.4]}})");
  const std::string assets = R"({"sprites": {"box": {"shape": "rounded_box", "radius": 0.3}}})";
  RenderScene changed(objects, assets);
  ASSERT_TRUE(changed.draw(270, 486));
  changed.object("Content").rect().set_anchored_position(player::Vec2{0.0F, GetParam().by});
  changed.draw(270, 486);  // a move of less than half a pixel changes nothing

  RenderScene whole(objects, assets);
  whole.object("Content").rect().set_anchored_position(player::Vec2{0.0F, GetParam().by});
  ASSERT_TRUE(whole.draw(270, 486));
  EXPECT_EQ(changed.count_unlike_picture(whole.picture()), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, Scrolled,
                         ::testing::Values(ScrollCase{"whole_pixels_up", 30.0F / 0.3375F},
                                           ScrollCase{"a_fraction_down", -17.3F}, ScrollCase{"one_unit", 1.0F},
                                           ScrollCase{"past_the_view", 2000.0F}),
                         [](const auto& test) { return std::string(test.param.name); });

// A column of text in a scroll view, with a rounded bar along the view's right edge, a little
// past the text's last letters; the column is scrolled by whole pixels. The text's pixels move
// and the bar's stay: nothing the draw changes reaches the bar, and the picture is a whole
// repaint's.
TEST(RendererTest, ScrollingMovesOnlyWhereTheContentDrawsAndLeavesABarBesideItAlone) {
  std::string column;
  for (int i = 0; i < 8; ++i) column += "Mmmm Wwww mmmm wwww ";
  const std::string objects = scene(R"({"name": "View", "clips": true, "rect": {"size": [700, 900]},
      "image": {"color": "#F0E0C0"}, "scroll_view": {"content": "Content", "movement": "unrestricted"},
      "children": [
        {"name": "Bar", "rect": {"anchor_min": [1, 0], "anchor_max": [1, 1], "pivot": [1, 0.5], "size": [20, -20]},
         "image": {"color": "#FAB748", "sprite": "pill"}},
        {"name": "Content", "rect": {"size": [700, 1800]}, "children": [
          {"name": "Column", "rect": {"size": [600, 1800]},
           "text": {"text": ")" + column +
                                    R"(", "font": "dejavu-sans", "size": 48, "color": "#000000",
                    "align": "upper_left"}}]}]})");
  const std::string assets = R"({"sprites": {"pill": {"shape": "rounded_box", "radius": 0.5}}})";
  constexpr float units_per_pixel = 800.0F / 400.0F;
  RenderScene changed(objects, assets);
  ASSERT_TRUE(changed.draw(400, 720));
  changed.object("Content").rect().set_anchored_position(player::Vec2{0.0F, 6.0F * units_per_pixel});
  ASSERT_TRUE(changed.draw(400, 720));

  // The bar's pixels, at 1 px for 2 units: x from 400 + 350 - 20 units.
  const PixelRect bar{(400 + 350 - 20) / 2 - 1, 0, (400 + 350) / 2 + 1, 720};
  for (const PixelRect& rect : changed.changed()) EXPECT_TRUE(rect.intersect(bar).empty());
  RenderScene whole(objects, assets);
  whole.object("Content").rect().set_anchored_position(player::Vec2{0.0F, 6.0F * units_per_pixel});
  ASSERT_TRUE(whole.draw(400, 720));
  EXPECT_EQ(changed.count_unlike_picture(whole.picture()), 0);
}

// A column of text scrolled by whole pixels under an opaque pill with a label on it, as a
// chapter's title stands over the reading column: the pill's inside keeps its pixels while the
// column moves, and every picture is still a whole repaint's, when the label changes, when the
// pill moves and when a translucent box over the pill moves with the column.
TEST(RendererTest, AnOpaqueLabelOverAScrolledColumnGivesThePictureAWholeRepaintGives) {
  std::string column;
  for (int i = 0; i < 8; ++i) column += "Mmmm Wwww mmmm wwww ";
  const std::string objects = scene(R"({"name": "View", "clips": true, "rect": {"size": [700, 900]},
      "image": {"color": "#F0E0C0"}, "scroll_view": {"content": "Content", "movement": "unrestricted"},
      "children": [{"name": "Content", "rect": {"size": [700, 1800]}, "children": [
          {"name": "Column", "rect": {"size": [600, 1800]},
           "text": {"text": ")" + column +
                                    R"(", "font": "dejavu-sans", "size": 48, "color": "#000000",
                    "align": "upper_left"}},
          {"name": "Tint", "rect": {"pos": [0, 300], "size": [300, 80]}, "image": {"color": [0, 0, 1, 0.3]}}]}]},
      {"name": "Pill", "rect": {"pos": [0, 300], "size": [340, 64]}, "image": {"color": "#F3E9C0", "sprite": "pill"},
       "children": [{"name": "Title", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
         "text": {"text": "Gênesis 1", "font": "dejavu-sans", "size": 30, "color": "#3B2F0B",
                  "align": "middle_center"}}]})");
  const std::string assets = R"({"sprites": {"pill": {"shape": "rounded_box", "radius": 0.5}}})";
  constexpr float units_per_pixel = 800.0F / 400.0F;
  RenderScene changed(objects, assets);
  ASSERT_TRUE(changed.draw(400, 720));
  const auto step = [&](int frame) {
    changed.object("Content").rect().set_anchored_position(
        player::Vec2{0.0F, 5.0F * units_per_pixel * static_cast<float>(frame)});
    if (frame == 3) changed.object("Title").get<player::Text>().set_text("Gênesis 2");
    if (frame == 5) changed.object("Pill").rect().set_anchored_position(player::Vec2{4.0F, 290.0F});
  };
  for (int frame = 1; frame <= 12; ++frame) {
    step(frame);
    ASSERT_TRUE(changed.draw(400, 720));
    RenderScene whole(objects, assets);
    whole.object("Content").rect().set_anchored_position(changed.object("Content").rect().anchored_position());
    whole.object("Title").get<player::Text>().set_text(changed.object("Title").get<player::Text>().text());
    whole.object("Pill").rect().set_anchored_position(changed.object("Pill").rect().anchored_position());
    ASSERT_TRUE(whole.draw(400, 720));
    EXPECT_EQ(changed.count_unlike_picture(whole.picture()), 0) << "frame " << frame;
  }
}

// An overlay box over the whole canvas, of the colour, with a red square beneath it on the screen.
struct OverlayCase {
  const char* name;
  Color color;
  Rgb centre;  // the pixel of the square's middle
};

class Overlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(Overlay, IsDrawnAboveEverythingAndAnOpaqueOneOverTheWholeCanvasHidesTheScreen) {
  RenderScene overlaid(scene(red_square("Square")));
  player::Object& cover = overlaid.player().scene().create_overlay("Cover", true);
  cover.rect().set_anchors({0.0F, 0.0F}, {1.0F, 1.0F});
  cover.rect().set_size_delta({0.0F, 0.0F});
  cover.add<player::Image>().set_color(GetParam().color);
  ASSERT_TRUE(overlaid.draw());
  EXPECT_EQ(overlaid.at_canvas(400.0F, 720.0F), GetParam().centre);
}

INSTANTIATE_TEST_SUITE_P(Covers, Overlay,
                         ::testing::Values(OverlayCase{"opaque", Color{0.0F, 0.0F, 1.0F, 1.0F}, Rgb{0, 0, 255}},
                                           OverlayCase{"half", Color{0.0F, 0.0F, 1.0F, 0.5F}, Rgb{127, 0, 128}},
                                           OverlayCase{"clear", Color{0.0F, 0.0F, 1.0F, 0.0F}, red}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace render::testing
