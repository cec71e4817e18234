#pragma once
// Rounding to the nearest whole number, halves away from zero, as std::lround does, for values
// well inside int's range, without the library call std::lround costs: a scene walk and a text's
// glyphs round several hundred values a frame.

#include <cmath>

namespace render {

// For |value| below 2^24, where taking the whole part off leaves the fraction exactly; other
// values give 0, NaN as std::lround's result cast to int does.
inline int rounded(float value) {
  if (!(std::abs(value) < 16777216.0F)) return 0;
  int whole = static_cast<int>(value);
  const float fraction = value - static_cast<float>(whole);
  if (fraction >= 0.5F) ++whole;
  if (fraction <= -0.5F) --whole;
  return whole;
}

}  // namespace render
