#pragma once
// Colours of the looks are written in 8-bit components, as the designers give them.

#include "player/Math.hpp"

namespace common {

constexpr player::Color rgba(int red, int green, int blue, int alpha = 255) {
  return {static_cast<float>(red) / 255.0F, static_cast<float>(green) / 255.0F, static_cast<float>(blue) / 255.0F,
          static_cast<float>(alpha) / 255.0F};
}

}  // namespace common
