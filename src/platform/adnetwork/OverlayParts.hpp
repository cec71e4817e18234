#pragma once
// The plain pieces that the network's ads are made of, as objects of the player's overlay:
// coloured boxes and texts in a face that every build has.

#include <string>
#include <string_view>

#include "player/Math.hpp"
#include "text/TextStyle.hpp"

namespace player {
class Object;
class Player;
}  // namespace player

namespace adnetwork {

// The colours that the banner and the full-screen ad share.
namespace palette {
constexpr player::Color badge{0.910F, 0.773F, 0.278F, 1.0F};
constexpr player::Color clear{0.0F, 0.0F, 0.0F, 0.0F};
constexpr player::Color ink{0.106F, 0.165F, 0.227F, 1.0F};
constexpr player::Color muted{0.365F, 0.404F, 0.451F, 1.0F};
}  // namespace palette

// Where a box sits in its parent, as a rect transform puts it.
struct Placing {
  player::Vec2 anchor_min{0.5F, 0.5F};
  player::Vec2 anchor_max{0.5F, 0.5F};
  player::Vec2 pivot{0.5F, 0.5F};
  player::Vec2 position{};
  player::Vec2 size{};
};

class OverlayParts {
 public:
  explicit OverlayParts(player::Player& player) : player_(player) {}

  // A box filled with the colour (alpha 0: not drawn); it stops presses unless `catches` is off.
  player::Object& box(player::Object& parent, std::string name, const Placing& placing, player::Color color,
                      bool catches = true) const;
  // A text over the whole of the box.
  void text(player::Object& box, std::string_view line, float size, player::Color color, bool bold = false) const;

 private:
  player::Player& player_;
};

}  // namespace adnetwork
