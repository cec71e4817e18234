/*
 * Compares the whole-pixel results of PixelBounds with the standard library's floor, ceil and
 * round, first on chosen edge values in every pairing and then on random ones. A helper brings the
 * library's results into the same limited range before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "render/PixelBounds.hpp"

namespace render {
namespace {

// What the pixel bounds gave when they took the library's floor, ceiling and rounding.
int library_whole(float value) {
  constexpr float limit = 1 << 24;
  // Written as a negation so that NaN, which fails every comparison, ends at the lower limit and
  // never reaches the cast.
  if (!(value > -limit)) return -(1 << 24);
  return static_cast<int>(std::min(value, limit));
}

// From 0.5 to 2.5, covering gives 0 to 3, inside 1 to 2 and rounded 1 to 3, as std::round takes
// halves away from zero.
void expect_as_the_library(float x0, float x1) {
  const PixelBounds bounds{x0, x0, x1, x1};
  const PixelRect covering = bounds.covering();
  const PixelRect inside = bounds.inside();
  const PixelRect rounded = bounds.rounded();
  ASSERT_EQ(covering.x0, library_whole(std::floor(x0))) << x0;
  ASSERT_EQ(covering.x1, library_whole(std::ceil(x1))) << x1;
  ASSERT_EQ(inside.x0, library_whole(std::ceil(x0))) << x0;
  ASSERT_EQ(inside.x1, library_whole(std::floor(x1))) << x1;
  ASSERT_EQ(rounded.x0, library_whole(std::round(x0))) << x0;
  ASSERT_EQ(rounded.x1, library_whole(std::round(x1))) << x1;
}

// Whole values, halves and the floats beside them, both signs, the range's ends and past them.
TEST(PixelBoundsTest, WholePixelsAsTheLibraryGivesThem) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // 0.49999997 is there because adding 0.5 to it in float gives 1, so rounding by adding and
  // cutting off would fail.
  const float cases[] = {0.0F,        -0.0F,       0.49999997F,  0.5F,  -0.5F,  -0.49999997F, 1.0F,       -1.0F,
                         1.0000001F,  -1.0000001F, 2.5F,         -2.5F, 1e-30F, -1e-30F,      8388607.5F, -8388607.5F,
                         16777215.0F, 16777216.0F, -16777216.0F, 3e9F,  -3e9F,  infinity,     -infinity,  nan};
  for (const float a : cases) {
    for (const float b : cases) expect_as_the_library(a, b);
  }
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> spread(-5000.0F, 5000.0F);
  for (int i = 0; i < 100000; ++i) expect_as_the_library(spread(random), spread(random));
}

}  // namespace
}  // namespace render
