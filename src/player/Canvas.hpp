#pragma once
// The canvas's reference size: a phone in portrait. Every screen is laid out in these units;
// the platform scales the canvas into its output, letterboxed.

#include "player/Math.hpp"

namespace player {

inline constexpr Vec2 canvas_size{800.0F, 1440.0F};
inline constexpr Rect canvas_rect{0.0F, 0.0F, canvas_size.x, canvas_size.y};

}  // namespace player
