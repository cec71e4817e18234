#include "player/NumberText.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace player {
namespace {

// The C++ library of the browser build has no floating-point to_chars. This writes what it
// would: the fewest significant digits that read back to the same float, in fixed or scientific
// form, whichever is shorter, fixed on a tie.
[[maybe_unused]] std::string shortest_float_text(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0.0F ? "-inf" : "inf";
  std::array<char, 64> buffer{};
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(buffer.data(), buffer.size(), "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(buffer.data(), nullptr) == value) break;
  }
  std::snprintf(buffer.data(), buffer.size(), "%.*e", digits - 1, static_cast<double>(value));
  const std::string scientific(buffer.data());
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", digits - 1 - exponent > 0 ? digits - 1 - exponent : 0,
                static_cast<double>(value));
  const std::string fixed(buffer.data());
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

std::string number_text(std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

std::string number_text(float value) {
#ifdef __EMSCRIPTEN__
  return shortest_float_text(value);
#else
  std::array<char, 48> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
#endif
}

}  // namespace player
