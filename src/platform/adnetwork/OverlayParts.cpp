/*
 * Makes overlay objects for ads: box places a coloured rectangle in a parent, and text lays a
 * centred line over such a box. The objects belong to the player's scene, and this class keeps
 * none of them.
 */
#include "platform/adnetwork/OverlayParts.hpp"

#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace adnetwork {

// The reference returned lets the caller add further parts, such as a button or a text.
player::Object& OverlayParts::box(player::Object& parent, std::string name, const Placing& placing, player::Color color,
                                  bool catches) const {
  player::Object& made = player_.scene().create_overlay_child(parent, std::move(name));
  player::RectTransform& rect = made.rect();
  rect.set_anchors(placing.anchor_min, placing.anchor_max);
  rect.set_pivot(placing.pivot);
  rect.set_size_delta(placing.size);
  rect.set_anchored_position(placing.position);
  auto& image = made.add<player::Image>();
  image.set_color(color);
  image.set_raycast_target(catches);
  return made;
}

void OverlayParts::text(player::Object& box, std::string_view line, float size, player::Color color, bool bold) const {
  // The text is a child object named after its box, "Ad badge" giving "Ad badge text", and it
  // stretches with the box through its anchors.
  player::Object& holder = player_.scene().create_overlay_child(box, box.name() + " text");
  holder.rect().set_anchors({0.0F, 0.0F}, {1.0F, 1.0F});
  holder.rect().set_size_delta({0.0F, 0.0F});
  auto& shown = holder.add<player::Text>();
  text::TextStyle style;
  style.family = "dejavu-sans";
  style.size = size;
  style.weight = bold ? text::Weight::bold : text::Weight::regular;
  style.alignment = text::Alignment::middle_center;
  shown.set_style(style);
  shown.set_text(std::string(line));
  shown.set_color(color);
  // The text takes no presses, so a button beneath it still gets them.
  shown.set_raycast_target(false);
}

}  // namespace adnetwork
