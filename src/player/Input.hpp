#pragma once
// What the platform gathered for one frame, in canvas units.

#include <optional>
#include <string>
#include <vector>

#include "player/Math.hpp"

namespace player {

enum class AppState { foreground, background };

// Keys besides the back key, which arrives on its own (FrameInput::back_key).
enum class Key { left, right, up, down, backspace, enter };

struct PointerEvent {
  enum class Kind { press, move, release };
  Kind kind = Kind::move;
  Vec2 position{};
};

struct FrameInput {
  std::vector<PointerEvent> pointer;  // in the order they happened
  float wheel = 0.0F;                 // notches, positive: towards the top of the content
  std::optional<Vec2> wheel_position;
  bool back_key = false;
  std::vector<Key> keys;
  std::string typed;
  std::optional<AppState> app_state;

  void clear() { *this = FrameInput{}; }
  // Several moves in one frame tell the player no more than the last one: the drag it drives
  // follows the whole way either way.
  void add_pointer(PointerEvent::Kind kind, Vec2 position) {
    if (kind == PointerEvent::Kind::move && !pointer.empty() && pointer.back().kind == PointerEvent::Kind::move) {
      pointer.back().position = position;
      return;
    }
    pointer.push_back({kind, position});
  }
};

}  // namespace player
