/*
 * Draws small scenes described in JSON at 400 × 720 pixels and judges the text by counting pixels
 * of a colour within a rectangle. A test builds its scene around a box whose pixel bounds are
 * known, draws it, then reads colours back through RenderScene. A change to a text or field is
 * followed by another draw before the pixels are read again. Lower bounds on the counts prove that
 * something was drawn, so that a check for no stray ink cannot pass on a blank picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderScene.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"

namespace render::testing {
namespace {

// Texts are drawn at half the canvas's size, where a 60-unit text is 30 pixels tall.
constexpr int width = 400;
constexpr int height = 720;

std::string scene(std::string_view objects) { return std::string(white_background) + ", " + std::string(objects); }

// A box of 600 × 200 canvas units in the middle: pixels [50, 350) × [310, 410).
std::string text_box(std::string_view text_json) {
  // At half size the box is 300 × 100 pixels, so it starts at (400 − 300) / 2 = 50 across and (720
  // − 100) / 2 = 310 down.
  return R"({"name": "Box", "rect": {"size": [600, 200]}, "text": )" + std::string(text_json) + "}";
}

// Half-covered edge pixels do not count: pure red blended evenly with white is about (255, 128,
// 128), and its green is over 80.
bool reddish(Rgb c) { return c.r > 200 && c.g < 80 && c.b < 80; }
bool bluish(Rgb c) { return c.b > 200 && c.r < 80 && c.g < 80; }

// The end column and row are left out, so neighbouring rectangles share no pixel.
template <class Test>
int count_pixels(const RenderScene& scene, Test test, int x0 = 0, int y0 = 0, int x1 = width, int y1 = height) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += test(scene.at(x, y)) ? 1 : 0;
  }
  return count;
}

TEST(TextDrawingTest, DrawsATextInsideItsBoxOnly) {
  RenderScene page(scene(text_box(R"({"text": "No princípio", "size": 60, "align": "middle_center"})")));
  ASSERT_TRUE(page.draw(width, height));
  const auto dark = [](Rgb c) { return c.r < 100 && c.g < 100 && c.b < 100; };
  EXPECT_GT(count_pixels(page, dark, 50, 310, 350, 410), 200);
  // The box is part of the picture, so equal counts mean that no ink lies outside it.
  EXPECT_EQ(page.count_unlike(white, 0, 0, width, height), page.count_unlike(white, 50, 310, 350, 410));
}

TEST(TextDrawingTest, TakesTheTextColourAndItsAlpha) {
  RenderScene page(scene(text_box(R"({"text": "Gênesis", "size": 60, "color": "#FF0000"})")));
  ASSERT_TRUE(page.draw(width, height));
  EXPECT_GT(count_pixels(page, reddish), 100);

  // The colour stays red and only the alpha drops to 0, so the text must vanish through its alpha,
  // and the new draw must keep nothing of the last one.
  page.object("Box").get<player::Text>().set_color({1.0F, 0.0F, 0.0F, 0.0F});
  ASSERT_TRUE(page.draw(width, height));
  EXPECT_EQ(page.count_unlike(white, 0, 0, width, height), 0);
}

// The text runs past its box, but the viewport holds it to the left half of the canvas.
TEST(TextDrawingTest, ClipsATextThatRunsPastItsBox) {
  // The viewport stretches over the left half of its parent, 400 of 800 units. The box is 600
  // units wide and cannot fit in it, and without truncation the extra lines are laid out too.
  RenderScene page(scene(R"({"name": "View", "clips": true, "rect": {"anchor_min": [0, 0], "anchor_max": [0.5, 1],
      "pivot": [0, 0.5], "size": [0, 0]}, "children": [)" +
                         text_box(R"({"text": "E disse Deus: Haja luz; e houve luz. E viu Deus que era boa a luz",
                                      "size": 60, "truncate": false})") +
                         "]}"));
  ASSERT_TRUE(page.draw(width, height));
  EXPECT_GT(page.count_unlike(white, 0, 0, width / 2, height), 200);
  EXPECT_EQ(page.count_unlike(white, width / 2, 0, width, height), 0);
}

// "luz" (bytes 8 to 11) is marked: drawn blue over a yellow band; "E disse" stays black.
TEST(TextDrawingTest, DrawsTheMarkedPartInTheMarkColourOverItsBand) {
  RenderScene page(scene(text_box(R"({"text": "E disse luz", "size": 60, "align": "middle_left"})")));
  auto& text = page.object("Box").get<player::Text>();
  // The range counts bytes and leaves its end out: "E disse " takes 8 bytes and "luz" 3, giving 8
  // and 8 + 3 = 11.
  text.set_marks({{8, 11}});
  // The glyph colour comes first, the band's second.
  text.set_mark_colors({0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 0.0F, 1.0F});
  ASSERT_TRUE(page.draw(width, height));
  const auto yellow = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 80; };
  const auto dark = [](Rgb c) { return c.r < 100 && c.g < 100 && c.b < 100; };
  EXPECT_GT(count_pixels(page, bluish), 50);
  EXPECT_GT(count_pixels(page, yellow), 300);
  EXPECT_GT(count_pixels(page, dark, 50, 310, 130, 410), 100);  // "E disse"
  // The line starts at the box's left edge, so these first 80 pixels hold only unmarked text, and
  // neither mark colour may reach them.
  EXPECT_EQ(count_pixels(page, bluish, 50, 310, 130, 410), 0);
  EXPECT_EQ(count_pixels(page, yellow, 50, 310, 130, 410), 0);
}

TEST(TextDrawingTest, ColoursALabelByItsMaterialAndOutlinesItBeneath) {
  const std::string assets = R"({"fonts": {"Title": {"family": "dejavu-serif", "bold": true}},
      "materials": {"Plain": {"face": "#0000FF"},
                    "Outlined": {"face": "#0000FF", "outline_width": 4, "outline": "#FF0000"}}})";
  const auto label = [](std::string_view material) {
    return R"({"name": "Title", "rect": {"size": [600, 200]},
               "label": {"text": "Capítulo 1", "font_asset": "Title", "size": 60, "material": ")" +
           std::string(material) + R"("}})";
  };
  RenderScene plain(scene(label("Plain")), assets);
  ASSERT_TRUE(plain.draw(width, height));
  EXPECT_GT(count_pixels(plain, bluish), 100);
  // The two materials differ in their outline only. No red here means that the red counted below
  // comes from the outline.
  EXPECT_EQ(count_pixels(plain, reddish), 0);

  RenderScene outlined(scene(label("Outlined")), assets);
  ASSERT_TRUE(outlined.draw(width, height));
  // Blue must still show: an outline drawn over the face instead of beneath it would hide much of
  // it.
  EXPECT_GT(count_pixels(outlined, bluish), 50);
  EXPECT_GT(count_pixels(outlined, reddish), 100);
}

// The rightmost column of the box that is not white.
int rightmost_ink(const RenderScene& scene) {
  // Scans one-pixel columns from the box's last, 349, back to its first, 50; a blank box gives -1.
  for (int x = 349; x >= 50; --x) {
    if (scene.count_unlike(white, x, 310, x + 1, 410) > 0) return x;
  }
  return -1;
}

TEST(TextDrawingTest, ShowsACaretAtTheEndOfAFocusedFieldsText) {
  // The field names its child "Typed" as the text it edits. The child stretches over the whole
  // field, so the box's pixel bounds hold for it too.
  RenderScene form(scene(R"({"name": "Field", "rect": {"size": [600, 200]}, "text_field": {"text_object": "Typed"},
      "children": [{"name": "Typed", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                    "text": {"text": "", "size": 60, "align": "middle_left"}}]})"));
  auto& field = form.object("Field").get<player::TextField>();
  ASSERT_TRUE(form.draw(width, height));
  EXPECT_EQ(rightmost_ink(form), -1);

  field.set_focused(true);
  ASSERT_TRUE(form.draw(width, height));
  // The text is still empty, so the only ink is the caret, within six pixels of the box's left
  // edge.
  const int empty_caret = rightmost_ink(form);
  EXPECT_GE(empty_caret, 50);
  EXPECT_LT(empty_caret, 56);

  field.set_text("luz");
  ASSERT_TRUE(form.draw(width, height));
  const int typed_caret = rightmost_ink(form);
  // The caret must move along with the text, past the three letters just set.
  EXPECT_GT(typed_caret, empty_caret + 20);

  field.set_focused(false);
  ASSERT_TRUE(form.draw(width, height));
  // Without focus the caret goes, and the rightmost ink is the last letter's, left of where the
  // caret stood.
  EXPECT_LT(rightmost_ink(form), typed_caret);
}

}  // namespace
}  // namespace render::testing
