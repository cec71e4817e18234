#pragma once
// What the platform gathered for one frame, in canvas units.

#include <cstddef>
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
  // For each key, how many bytes of `typed` came before it: a key erasing or breaking a line
  // acts between the letters typed around it. A key without an entry comes before them all.
  std::vector<std::size_t> typed_before_key;
  std::optional<AppState> app_state;

  void clear() { *this = FrameInput{}; }
  void add_key(Key key) {
    keys.push_back(key);
    typed_before_key.push_back(typed.size());
  }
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
