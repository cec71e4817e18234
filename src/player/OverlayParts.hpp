#pragma once
// The plain pieces that the platform's overlays (ads, the share sheet) are made of, as objects of
// the player's overlay: coloured boxes placed in their parent, and texts over the whole of a box.

#include <string>
#include <string_view>

#include "player/Math.hpp"
#include "text/TextStyle.hpp"

namespace player {

class Object;
class Player;
class Text;

// Where a box sits in its parent, as a rect transform puts it.
struct Placing {
  Vec2 anchor_min{0.5F, 0.5F};
  Vec2 anchor_max{0.5F, 0.5F};
  Vec2 pivot{0.5F, 0.5F};
  Vec2 position{};
  Vec2 size{};
};

class OverlayParts {
 public:
  explicit OverlayParts(Player& player) : player_(player) {}

  // A box filled with the colour (alpha 0: not drawn); it stops presses unless `catches` is off.
  Object& box(Object& parent, std::string name, const Placing& placing, Color color, bool catches = true) const;
  // A text over the whole of the box, in a face that every build has, centred.
  Text& text(Object& box, std::string_view line, float size, Color color, bool bold = false) const;
  Text& text(Object& box, std::string_view line, const text::TextStyle& style, Color color) const;

 private:
  Player& player_;
};

}  // namespace player
