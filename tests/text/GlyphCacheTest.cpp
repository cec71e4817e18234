/*
 * Checks the bitmaps a GlyphCache makes from a Face and how it keeps them. A request names a face,
 * a glyph index and a pixel size, plus a width for outlines, and yields a shared handle to a
 * bitmap with its bearings. The tests follow that handle through repeated requests, eviction,
 * clearing and the release of the FreeType faces. The last one combines a Typesetter's layout with
 * the bitmaps to find where the ink lands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>
#include <vector>

#include "text/FontLibrary.hpp"
#include "text/GlyphCache.hpp"
#include "text/Typesetter.hpp"

namespace text {
namespace {

class GlyphCacheTest : public ::testing::Test {
 protected:
  // An empty bitmap answers 0 up front, because max_element on an empty range returns the end
  // iterator, which must not be dereferenced.
  static std::uint8_t darkest(const GlyphCache::Bitmap& bitmap) {
    return bitmap.empty() ? 0 : *std::ranges::max_element(bitmap.coverage);
  }

  FontLibrary fonts;
  Face& sans = fonts.face("arial", Weight::regular);
  GlyphCache cache;
};

TEST_F(GlyphCacheTest, RasterisesAGlyphWithItsBearingsAtThePixelSizeAskedFor) {
  const std::uint32_t a = sans.glyph_index(U'A');
  const auto small = cache.glyph(sans, a, 32.0F);
  const auto large = cache.glyph(sans, a, 64.0F);
  EXPECT_GT(darkest(*small), 200);
  // top counts rows from the baseline up to the bitmap's first row, so when it equals the height
  // the last row rests on the baseline.
  EXPECT_EQ(small->top, small->height) << "A stands on the baseline";
  EXPECT_GT(small->height, 32 / 2);
  EXPECT_LT(small->height, 32);
  // Each size is rounded to whole pixels by itself, so the ratio is only near 2: heights of 23 and
  // 45 give 1.96.
  EXPECT_NEAR(static_cast<double>(large->height) / small->height, 2.0, 0.15);
  EXPECT_NEAR(static_cast<double>(large->width) / small->width, 2.0, 0.15);
  const auto g = cache.glyph(sans, sans.glyph_index(U'g'), 32.0F);
  EXPECT_LT(g->top, g->height) << "g hangs below the baseline";
}

TEST_F(GlyphCacheTest, HandsOutTheSameBitmapUntilItIsEvicted) {
  const std::uint32_t a = sans.glyph_index(U'A');
  const auto first = cache.glyph(sans, a, 36.75F);
  // Compares the handles and not the pixels: a repeated request must return the same bitmap
  // object.
  EXPECT_EQ(cache.glyph(sans, a, 36.75F), first);
  EXPECT_NE(cache.glyph(sans, a, 36.0F), first);
  // One entry for each of the two sizes; the repeated request at 36.75 added none.
  EXPECT_EQ(cache.entry_count(), 2U);
}

TEST_F(GlyphCacheTest, DrawsTheMissingGlyphAsABoxAndBlanksAsNothing) {
  const auto missing = cache.glyph(sans, sans.glyph_index(U'\u4E00'), 32.0F);
  EXPECT_GT(missing->width, 4);
  EXPECT_GT(missing->height, 4);
  EXPECT_GT(darkest(*missing), 200);
  EXPECT_TRUE(cache.glyph(sans, sans.glyph_index(U' '), 32.0F)->empty());
}

TEST_F(GlyphCacheTest, GrowsAnOutlinedGlyphByTheOutlineWidthAllRound) {
  const std::uint32_t o = sans.glyph_index(U'o');
  const auto fill = cache.glyph(sans, o, 48.0F);
  const auto outline = cache.outlined_glyph(sans, o, 48.0F, 3.0F);
  // An outline of 3 pixels on both sides adds 6 to each dimension; the tolerance leaves room for
  // rounding at the edges.
  EXPECT_NEAR(outline->width, fill->width + 6, 2);
  EXPECT_NEAR(outline->height, fill->height + 6, 2);
  EXPECT_NEAR(outline->left, fill->left - 3, 1);
  EXPECT_NEAR(outline->top, fill->top + 3, 1);
  // Finds the middle of the filled glyph as a column and row of the outline bitmap. Columns grow
  // the same way as left, but rows count down while top counts up, hence the swapped subtraction.
  // With fill left 2, width 24 and outline left -1 the column is 2 + 12 + 1 = 15.
  const int centre_x = fill->left + fill->width / 2 - outline->left;
  const int centre_y = outline->top - (fill->top - fill->height / 2);
  EXPECT_EQ(outline->at(centre_x, centre_y), 0) << "the counter of the o stays open";
}

TEST_F(GlyphCacheTest, KeepsToItsBudgetAndLetsGoOfTheLeastRecentlyUsed) {
  // Small enough that the letters B to Z at 64 pixels push out the A drawn before them.
  GlyphCache small(16 * 1024);
  const std::uint32_t first_glyph = sans.glyph_index(U'A');
  const auto first = small.glyph(sans, first_glyph, 64.0F);
  for (char32_t letter = U'B'; letter <= U'Z'; ++letter) {
    small.glyph(sans, sans.glyph_index(letter), 64.0F);
    EXPECT_LE(small.byte_size(), 16U * 1024U);
  }
  EXPECT_GT(darkest(*first), 200) << "a bitmap outlives its eviction while held";
  // The old bitmap is still held through first, so a new one cannot reuse its address and unequal
  // handles prove that the glyph was drawn again.
  EXPECT_NE(small.glyph(sans, first_glyph, 64.0F), first);
  small.clear();
  EXPECT_EQ(small.entry_count(), 0U);
  EXPECT_EQ(small.byte_size(), 0U);
}

// A still window lets go of FreeType's faces; a glyph drawn after that reads the face again,
// hinted at its size as before, to the same pixels.
TEST_F(GlyphCacheTest, RasterisesTheSamePixelsAfterTheFacesAreLetGo) {
  const std::uint32_t a = sans.glyph_index(U'A');
  const auto fill = cache.glyph(sans, a, 36.75F);
  const auto outline = cache.outlined_glyph(sans, a, 21.0F, 2.0F);
  // Without this the request below would be answered from the cache, and the face would not be
  // opened again.
  cache.clear();
  fonts.let_go_of_freetype_faces();
  EXPECT_FALSE(sans.freetype_open());
  const auto fill_again = cache.glyph(sans, a, 36.75F);
  EXPECT_TRUE(sans.freetype_open());
  EXPECT_NE(fill_again, fill) << "worked out anew";
  EXPECT_EQ(fill_again->coverage, fill->coverage);
  EXPECT_EQ(std::tie(fill_again->left, fill_again->top, fill_again->width),
            std::tie(fill->left, fill->top, fill->width));
  // The outline was dropped by the clear above as well, so it too has to be drawn from a reopened
  // face.
  fonts.let_go_of_freetype_faces();
  EXPECT_EQ(cache.outlined_glyph(sans, a, 21.0F, 2.0F)->coverage, outline->coverage);
  fonts.let_go_of_freetype_faces();
  EXPECT_NE(sans.glyph_index(U'\u2014'), Face::missing_glyph) << "a code point not asked for before";
  EXPECT_GT(sans.advance(sans.glyph_index(U'\u2014')), 0);
}

// Draws a layout the way the renderer does, to check that layout and bitmaps agree on where
// the ink goes at every scale.
TEST_F(GlyphCacheTest, PutsALaidOutLinesInkInsideItsBoxAtAnyScale) {
  Typesetter typesetter(fonts);
  TextStyle style;
  style.size = 40.0F;
  style.alignment = Alignment::middle_center;
  style.align_by_geometry = true;
  const float box_width = 400.0F;
  const float box_height = 100.0F;
  const TextLayout layout = typesetter.layout("Gênesis", style, box_width, box_height);
  for (const float scale : {1.0F, 2.0F, 3.0F}) {
    // The edges start far outside the drawing, at about a million pixels on the wrong side, so the
    // first glyph replaces all four.
    int left = 1 << 20;
    int right = -(1 << 20);
    int top = 1 << 20;
    int bottom = -(1 << 20);
    for (const TextLayout::Glyph& glyph : layout.glyphs()) {
      // Rasterised at the scaled size instead of stretching a bitmap, so hinting and rounding
      // differ from scale to scale.
      const auto bitmap = cache.glyph(layout.face(), glyph.index, layout.size() * scale);
      // The pen position is rounded first and the whole-pixel bearing added after. Layout y grows
      // downwards while top counts upwards, so top is subtracted on the next line.
      const int x = static_cast<int>(std::lround(glyph.x * scale)) + bitmap->left;
      const int y = static_cast<int>(std::lround(glyph.baseline * scale)) - bitmap->top;
      left = std::min(left, x);
      right = std::max(right, x + bitmap->width);
      top = std::min(top, y);
      bottom = std::max(bottom, y + bitmap->height);
    }
    // left + right is twice the middle of the ink, which for centred text equals the box width: at
    // scale 2, ink from 250 to 550 sums to 800. A tolerance of 2 here is one pixel at the middle.
    EXPECT_NEAR(left + right, box_width * scale, 2.0F) << scale;
    EXPECT_GT(top, 0) << scale;
    EXPECT_LT(bottom, box_height * scale) << scale;
    EXPECT_NEAR(bottom - top, 40.0F * scale, 0.4F * 40.0F * scale) << scale;
  }
}

}  // namespace
}  // namespace text
