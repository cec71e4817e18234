/*
 * Checks how an 800 by 1440 canvas is fitted into a window, how its points turn into pixels and
 * how a turned rectangle is bounded, each on a mapping made from the window's width and height.
 */
#include <gtest/gtest.h>

#include "render/CanvasMapping.hpp"

namespace render {
namespace {

struct LetterboxCase {
  int width;
  int height;
  // Given by its edges, left, top, right and bottom, not by its size.
  PixelRect content;
  float scale;
};

TEST(CanvasMappingTest, FitsTheCanvasUniformlyAndCentresIt) {
  // The smaller of the two ratios wins: 400 by 1440 allows 0.5 across and 1 down, so the content
  // is 400 by 720 with 360 rows free on each side.
  const LetterboxCase cases[] = {
      {800, 1440, {0, 0, 800, 1440}, 1.0F},
      {1600, 1440, {400, 0, 1200, 1440}, 1.0F},  // bars at the sides
      {400, 1440, {0, 360, 400, 1080}, 0.5F},    // bars above and below
      {81, 144, {0, 0, 80, 144}, 0.1F},          // the odd pixel goes to the right
  };
  for (const LetterboxCase& c : cases) {
    const CanvasMapping mapping(c.width, c.height);
    EXPECT_EQ(mapping.content(), c.content) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(mapping.scale(), c.scale) << c.width << "x" << c.height;
  }
}

TEST(CanvasMappingTest, TurnsTheCanvasUpwardYIntoDownwardRows) {
  const CanvasMapping mapping(1600, 1440);
  EXPECT_EQ(mapping.pixel_from_canvas().apply({0.0F, 1440.0F}), (player::Vec2{400.0F, 0.0F}));
  EXPECT_EQ(mapping.pixel_from_canvas().apply({800.0F, 0.0F}), (player::Vec2{1200.0F, 1440.0F}));
}

TEST(CanvasMappingTest, BoundsOfATurnedRectSpanAllItsCorners) {
  const CanvasMapping mapping(800, 1440);
  const player::Affine turned = player::Affine::from({400.0F, 720.0F}, 90.0F, {1.0F, 1.0F});
  // A quarter turn makes the 100 by 20 box 20 wide and 100 high about (400, 720). Two opposite
  // corners happen to be enough here, but the sine and cosine are inexact, hence the tolerance.
  const PixelBounds bounds = mapping.bounds_of(turned, {-50.0F, -10.0F, 100.0F, 20.0F});
  EXPECT_NEAR(bounds.x0, 390.0F, 1e-3F);
  EXPECT_NEAR(bounds.x1, 410.0F, 1e-3F);
  EXPECT_NEAR(bounds.y0, 670.0F, 1e-3F);
  EXPECT_NEAR(bounds.y1, 770.0F, 1e-3F);
}

}  // namespace
}  // namespace render
