#include "player/SineCosine.hpp"

#include <cmath>

namespace player {
namespace {

// pi/2 in three parts, the first two of 33 significant bits, so that k times each is exact while
// |k| < 2^20 and the remainder of a reduction keeps the double's precision.
constexpr double half_pi_high = 0x1.921fb54400000p+0;
constexpr double half_pi_middle = 0x1.0b4611a600000p-34;
constexpr double half_pi_low = 0x1.3198a2e037073p-69;
constexpr double two_over_pi = 0x1.45f306dc9c883p-1;
constexpr double largest_reduced = 0x1.0p19;

// Taylor series to the 15th and 16th powers: on |r| <= pi/4 the first term left out is below
// 2^-54, far under a float's rounding.
double sine_near_zero(double r) {
  const double r2 = r * r;
  const double tail =
      -1.0 / 6 +
      r2 * (1.0 / 120 +
            r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
                                      r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800 + r2 * (-1.0 / 1307674368000))))));
  return r + r * r2 * tail;
}

double cosine_near_zero(double r) {
  const double r2 = r * r;
  const double tail =
      -1.0 / 2 +
      r2 * (1.0 / 24 +
            r2 * (-1.0 / 720 + r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 +
                                                                                r2 * (-1.0 / 87178291200 +
                                                                                      r2 * (1.0 / 20922789888000)))))));
  return 1.0 + r2 * tail;
}

}  // namespace

SineCosine sine_cosine(float radians) {
  // The sine of a zero is that zero, its sign included.
  if (radians == 0.0F) return {radians, 1.0F};
  const double x = radians;
  // Turns of millions of radians are no angle a screen shows; the library takes them whole.
  if (!(std::abs(x) < largest_reduced)) return {std::sin(radians), std::cos(radians)};
  const auto quarter = static_cast<long>(x * two_over_pi + (x < 0.0 ? -0.5 : 0.5));
  const auto k = static_cast<double>(quarter);
  const double r = ((x - k * half_pi_high) - k * half_pi_middle) - k * half_pi_low;
  const auto s = static_cast<float>(sine_near_zero(r));
  const auto c = static_cast<float>(cosine_near_zero(r));
  switch (quarter & 3) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

}  // namespace player
