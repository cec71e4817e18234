#pragma once
// How a text is set: the face, its size in canvas units, and the rules for placing its lines
// in a box. Shared by the player's text widgets, the layout pass and the renderer.

#include <string>

namespace text {

enum class Weight { regular, bold };

// The nine places of a text block inside its box.
enum class Alignment {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right,
};

enum class HorizontalOverflow { wrap, overflow };
enum class VerticalOverflow { truncate, overflow };

struct TextStyle {
  std::string family = "arial";  // a family the font library knows ("arial", "dejavu-sans", ...)
  float size = 14.0F;            // em size in canvas units
  Weight weight = Weight::regular;
  Alignment alignment = Alignment::upper_left;
  HorizontalOverflow horizontal = HorizontalOverflow::wrap;
  VerticalOverflow vertical = VerticalOverflow::truncate;
  // Align lines horizontally by the ink extents of their glyphs instead of their advances.
  bool align_by_geometry = false;
  float line_spacing = 1.0F;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace text
