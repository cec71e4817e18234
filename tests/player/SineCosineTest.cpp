#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "player/SineCosine.hpp"

namespace player {
namespace {

float float_of_bits(std::uint32_t bits) {
  float value = 0.0F;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void expect_nearest_floats(float radians) {
  const SineCosine found = sine_cosine(radians);
  ASSERT_EQ(found.sine, static_cast<float>(std::sin(static_cast<double>(radians)))) << radians;
  ASSERT_EQ(found.cosine, static_cast<float>(std::cos(static_cast<double>(radians)))) << radians;
}

// Floats spread evenly by their bits from the tiniest to 64 radians (ten turns), both signs:
// each result the nearest float to the true value, as the double library's rounded gives it.
TEST(SineCosineTest, EachIsTheNearestFloat) {
  constexpr std::uint32_t last = 0x42800000U;  // 64
  for (std::uint32_t bits = 0; bits <= last; bits += 1999) {
    expect_nearest_floats(float_of_bits(bits));
    expect_nearest_floats(-float_of_bits(bits));
  }
  // Near the ends of each quarter turn, where the reduction changes quadrant.
  for (int quarter = -40; quarter <= 40; ++quarter) {
    const auto edge = static_cast<float>(quarter * 1.5707963267948966);
    for (float at = edge, n = 0; n < 50; ++n, at = std::nextafter(at, 100.0F)) expect_nearest_floats(at);
    for (float at = edge, n = 0; n < 50; ++n, at = std::nextafter(at, -100.0F)) expect_nearest_floats(at);
  }
}

TEST(SineCosineTest, KeepsTheSignOfZeroAndLeavesHugeAnglesToTheLibrary) {
  EXPECT_TRUE(std::signbit(sine_cosine(-0.0F).sine));
  EXPECT_EQ(sine_cosine(-0.0F).cosine, 1.0F);
  for (const float huge : {1e6F, -3e7F, std::numeric_limits<float>::max()}) {
    EXPECT_EQ(sine_cosine(huge).sine, std::sin(huge)) << huge;
    EXPECT_EQ(sine_cosine(huge).cosine, std::cos(huge)) << huge;
  }
  EXPECT_TRUE(std::isnan(sine_cosine(std::numeric_limits<float>::quiet_NaN()).sine));
}

}  // namespace
}  // namespace player
