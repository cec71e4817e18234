#include <gtest/gtest.h>

#include <string>

#include "render/LayoutCache.hpp"
#include "text/FontLibrary.hpp"
#include "text/Typesetter.hpp"

namespace render {
namespace {

text::TextStyle style_of_size(float size) {
  text::TextStyle style;
  style.family = "arial";
  style.size = size;
  style.horizontal = text::HorizontalOverflow::wrap;
  return style;
}

class LayoutCacheTest : public ::testing::Test {
 protected:
  const text::TextLayout& show(const void* widget, std::string_view text, float size = 32.0F) {
    return cache.layout(widget, text, style_of_size(size), box);
  }

  // The order matters: the typesetter is built on the fonts and the cache on the typesetter. The
  // two ints only lend their addresses as widget identities.
  text::FontLibrary fonts;
  text::Typesetter typesetter{fonts};
  LayoutCache cache{typesetter};
  player::Vec2 box{700.0F, 200.0F};
  int row = 0;
  int other_row = 0;
};

// A list that shows other verses at the next letter and the same again at the one after, or in
// other rows, sets none of them twice.
TEST_F(LayoutCacheTest, KeepsALayoutLetGoForTheNextWidgetThatShowsTheSameText) {
  show(&row, "No princípio criou Deus os céus e a terra.");
  show(&row, "E a terra era sem forma e vazia");
  show(&row, "No princípio criou Deus os céus e a terra.");
  EXPECT_EQ(cache.made(), 2U);
  show(&row, "E disse Deus: Haja luz");
  show(&other_row, "E a terra era sem forma e vazia");
  cache.sweep();
  show(&row, "E disse Deus: Haja luz");
  cache.sweep();
  cache.sweep();
  show(&other_row, "E a terra era sem forma e vazia");
  // Only the three different texts were set. The second one moved from one row to the other and
  // outlived the sweeps.
  EXPECT_EQ(cache.made(), 3U);
}

TEST_F(LayoutCacheTest, SetsTheSameTextAgainInAnotherStyleOrBoxAndLetsTheOldestGo) {
  show(&row, "Haja luz");
  show(&row, "E houve luz");
  EXPECT_EQ(show(&other_row, "Haja luz", 40.0F).size(), 40.0F);
  box = {300.0F, 200.0F};
  show(&row, "Haja luz");
  // Two texts, then the first again at size 40 and again in a narrower box, make four.
  EXPECT_EQ(cache.made(), 4U);
  box = {700.0F, 200.0F};
  // Each new text makes the row let go of its last one, which fills every spare place and pushes
  // the first "Haja luz" out.
  for (std::size_t i = 0; i < LayoutCache::spare_count; ++i) show(&row, "versículo " + std::to_string(i));
  show(&other_row, "Haja luz");
  EXPECT_EQ(cache.made(), 4U + LayoutCache::spare_count + 1U);
}

}  // namespace
}  // namespace render
