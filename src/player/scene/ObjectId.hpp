#pragma once

#include <cstdint>

namespace player {

// Stable identity of an object for widgets that point at other objects (a scroll view's content,
// a button's target image). Resolved through the player, so a destroyed object is simply gone.
using ObjectId = std::uint64_t;
inline constexpr ObjectId no_object = 0;

// Identity of a live controller, for listeners and tasks that must end with it.
using ControllerId = std::uint64_t;
// The owner of a platform service's own calls (a handed-over answer, an overlay's button): no
// controller, so nothing ends them.
inline constexpr ControllerId no_controller = 0;

}  // namespace player
