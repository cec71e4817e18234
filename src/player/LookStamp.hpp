#pragma once
// Lets a step that gives objects a look every frame skip the lookups when applying it again could
// change nothing: the same look was applied in full and the scene stands as it was left then
// (the player's look revision, which every change of a property, a name, an object or its
// activity moves, has not moved since). Any other change to what the step styles moves the
// revision, so the step still overwrites it within one frame. A step that failed part way records
// nothing and tries again in the next frame.

#include <cstdint>

namespace player {

class Player;

class LookStamp {
 public:
  // Whether applying `look` now would change nothing.
  [[nodiscard]] bool holds(const Player& player, std::uint64_t look) const;
  // `look` was just applied in full.
  void applied(const Player& player, std::uint64_t look);

 private:
  std::uint64_t look_ = 0;
  std::uint64_t revision_ = 0;  // the look revision starts at 1, so 0 is "never applied"
};

}  // namespace player
