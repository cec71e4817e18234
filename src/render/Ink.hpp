#pragma once
// A colour as the painter blends it: 8 bits a channel, straight (not premultiplied) alpha.

#include <algorithm>
#include <cstdint>

#include "player/Math.hpp"
#include "render/Rounding.hpp"

namespace render {

struct Ink {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  bool operator==(const Ink&) const = default;

  static Ink from(const player::Color& color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  }
  // One colour seen through another, as a white sprite tinted by an image's colour.
  static Ink from(const player::Color& color, const player::Color& tint) {
    return from({color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a});
  }

 private:
  static std::uint8_t channel(float value) {
    // NaN lands on 0 as well: clamp keeps it, and the comparison below rejects it.
    const float kept = std::clamp(value, 0.0F, 1.0F);
    return kept > 0.0F ? static_cast<std::uint8_t>(rounded(kept * 255.0F)) : std::uint8_t{0};
  }
};

}  // namespace render
