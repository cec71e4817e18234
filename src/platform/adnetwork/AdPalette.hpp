#pragma once
// The colours that the banner and the full-screen ad share.

#include "player/Math.hpp"

namespace adnetwork::palette {

constexpr player::Color badge{0.910F, 0.773F, 0.278F, 1.0F};
constexpr player::Color clear{0.0F, 0.0F, 0.0F, 0.0F};
constexpr player::Color ink{0.106F, 0.165F, 0.227F, 1.0F};
constexpr player::Color muted{0.365F, 0.404F, 0.451F, 1.0F};

}  // namespace adnetwork::palette
