/*
 * Adds boxes and texts to the player's overlay, each as a new child object whose rect and widget
 * are set up here. The first text overload only fills in a style and passes it to the second.
 */
#include "player/OverlayParts.hpp"

#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace player {

Object& OverlayParts::box(Object& parent, std::string name, const Placing& placing, Color color, bool catches) const {
  Object& made = player_.scene().create_overlay_child(parent, std::move(name));
  RectTransform& rect = made.rect();
  rect.set_anchors(placing.anchor_min, placing.anchor_max);
  rect.set_pivot(placing.pivot);
  rect.set_size_delta(placing.size);
  rect.set_anchored_position(placing.position);
  auto& image = made.add<Image>();
  image.set_color(color);
  image.set_raycast_target(catches);
  return made;
}

Text& OverlayParts::text(Object& box, std::string_view line, float size, Color color, bool bold) const {
  text::TextStyle style;
  style.family = "dejavu-sans";
  style.size = size;
  style.weight = bold ? text::Weight::bold : text::Weight::regular;
  style.alignment = text::Alignment::middle_center;
  return text(box, line, style, color);
}

Text& OverlayParts::text(Object& box, std::string_view line, const text::TextStyle& style, Color color) const {
  Object& holder = player_.scene().create_overlay_child(box, box.name() + " text");
  // Anchors at the box's corners with a size delta of zero give the text the box's own size, 300
  // by 80 in a box of 300 by 80.
  holder.rect().set_anchors({0.0F, 0.0F}, {1.0F, 1.0F});
  holder.rect().set_size_delta({0.0F, 0.0F});
  auto& shown = holder.add<Text>();
  shown.set_style(style);
  shown.set_text(std::string(line));
  shown.set_color(color);
  // Off, so that the text does not catch a press meant for the box.
  shown.set_raycast_target(false);
  return shown;
}

}  // namespace player
