/*
 * Holds a string with its style, colours and marks, and tells the owning object what a change
 * affects. Each setter of a single style field edits a copy of the style and hands it to restyle,
 * the one place that replaces it. Changes of string or style report both look and layout, while
 * colours and marks report the look alone. read_design builds the widget through the same setters,
 * and describe writes its state out as JSON.
 */
#include "player/widgets/Text.hpp"

#include <nlohmann/json.hpp>

#include "player/ColorJson.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/TextStyleNames.hpp"

namespace player {

// The marks are not touched here. They are byte offsets into the string, so a caller that marks
// parts of a text sets them again for the new one.
void Text::set_text(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  changed_look();
  changed_layout();
}

// Compares the whole style, so setting a field to the value it already has causes neither a redraw
// nor a layout.
void Text::restyle(const text::TextStyle& style) {
  if (style_ == style) return;
  style_ = style;
  changed_look();
  changed_layout();
}

void Text::set_style(const text::TextStyle& style) { restyle(style); }

void Text::set_font(std::string family) {
  // The edit is made on a copy because restyle compares it with style_. Changed in place, the two
  // would be equal and nobody would be told.
  text::TextStyle style = style_;
  style.family = std::move(family);
  restyle(style);
}

void Text::set_font_size(int size) {
  text::TextStyle style = style_;
  // The style keeps the size as a float and design data may give a fraction; font_size() drops it,
  // so 14.5 reads back as 14.
  style.size = static_cast<float>(size);
  restyle(style);
}

void Text::set_bold(bool bold) {
  text::TextStyle style = style_;
  style.weight = bold ? text::Weight::bold : text::Weight::regular;
  restyle(style);
}

void Text::set_alignment(text::Alignment alignment) {
  text::TextStyle style = style_;
  style.alignment = alignment;
  restyle(style);
}

void Text::set_horizontal_overflow(text::HorizontalOverflow overflow) {
  text::TextStyle style = style_;
  style.horizontal = overflow;
  restyle(style);
}

void Text::set_vertical_overflow(text::VerticalOverflow overflow) {
  text::TextStyle style = style_;
  style.vertical = overflow;
  restyle(style);
}

void Text::set_align_by_geometry(bool by_geometry) {
  text::TextStyle style = style_;
  style.align_by_geometry = by_geometry;
  restyle(style);
}

void Text::set_color(Color color) {
  if (color_ == color) return;
  color_ = color;
  changed_look();
}

void Text::set_marks(std::vector<Mark> marks) {
  // Marks are compared in order, so the same ranges listed in another order count as a change.
  if (marks_ == marks) return;
  marks_ = std::move(marks);
  changed_look();
}

// Takes both colours at once, so changing the pair is reported once.
void Text::set_mark_colors(Color color, Color background) {
  if (mark_color_ == color && mark_background_ == background) return;
  mark_color_ = color;
  mark_background_ = background;
  changed_look();
}

void Text::describe(nlohmann::json& out) const {
  out["text"] = text_;
  out["font"] = style_.family;
  out["font_size"] = style_.size;
  out["font_style"] = style_.weight == text::Weight::bold ? "bold" : "normal";
  out["alignment"] = alignment_name(style_.alignment);
  out["horizontal_overflow"] = style_.horizontal == text::HorizontalOverflow::wrap ? "wrap" : "overflow";
  out["vertical_overflow"] = style_.vertical == text::VerticalOverflow::truncate ? "truncate" : "overflow";
  out["align_by_geometry"] = style_.align_by_geometry;
  out["color"] = to_json_value(color_);
  // The marks and their colour are written only when there are marks. Each mark becomes a pair of
  // byte offsets: begin 2 and end 5 give [2, 5].
  if (!marks_.empty()) {
    nlohmann::json marks = nlohmann::json::array();
    for (const Mark& mark : marks_) marks.push_back({mark.begin, mark.end});
    out["marks"] = marks;
    out["mark_color"] = to_json_value(mark_color_);
  }
  out["enabled"] = enabled();
}

void Text::read_design(Object& object, const DesignEntry& entry) {
  entry.only_keys({"text", "font", "size", "bold", "color", "align", "wrap", "truncate", "by_geometry", "line_spacing",
                   "raycast", "enabled"});
  auto& widget = object.add<Text>();
  // Keys that are absent keep the defaults of TextStyle. The style is gathered here in full and
  // set once, so the fields do not each report a change.
  text::TextStyle style;
  if (entry.has("font")) style.family = entry.string("font");
  if (entry.has("size")) style.size = entry.number("size");
  // An explicit false acts like a missing key: the default weight stays.
  if (entry.has("bold") && entry.boolean("bold")) style.weight = text::Weight::bold;
  if (entry.has("align")) style.alignment = entry.choice("align", &alignment_from_name, "alignment");
  if (entry.has("wrap")) {
    style.horizontal = entry.boolean("wrap") ? text::HorizontalOverflow::wrap : text::HorizontalOverflow::overflow;
  }
  if (entry.has("truncate")) {
    style.vertical = entry.boolean("truncate") ? text::VerticalOverflow::truncate : text::VerticalOverflow::overflow;
  }
  if (entry.has("by_geometry")) style.align_by_geometry = entry.boolean("by_geometry");
  if (entry.has("line_spacing")) style.line_spacing = entry.number("line_spacing");
  widget.set_style(style);
  if (entry.has("text")) widget.set_text(entry.string("text"));
  if (entry.has("color")) widget.set_color(entry.color("color"));
  if (entry.has("raycast")) widget.set_raycast_target(entry.boolean("raycast"));
  if (entry.has("enabled")) widget.set_enabled(entry.boolean("enabled"));
}

}  // namespace player
