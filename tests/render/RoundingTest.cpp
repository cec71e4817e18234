#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "render/Rounding.hpp"

namespace render {
namespace {

// Halves, the floats just below them, both signs, and the ends of the range, where a sum with 0.5
// would round the wrong way: each as std::lround gives it.
TEST(RoundingTest, RoundsAsTheLibraryDoes) {
  const float cases[] = {0.0F,       -0.0F,       0.49999997F,  0.5F,        -0.49999997F, -0.5F,
                         1.5F,       2.5F,        -2.5F,        0.50000006F, 8388607.5F,   -8388607.5F,
                         8388608.0F, 16777215.0F, -16777215.0F, 1e7F,        -1e7F,        1e-30F};
  for (const float value : cases) EXPECT_EQ(rounded(value), std::lround(value)) << value;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-20000.0F, 20000.0F);
  for (int i = 0; i < 100000; ++i) {
    const float value = spread(random);
    ASSERT_EQ(rounded(value), std::lround(value)) << value;
  }
  EXPECT_EQ(rounded(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace render
