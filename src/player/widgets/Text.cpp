#include "player/widgets/Text.hpp"

#include <nlohmann/json.hpp>

#include "player/ColorJson.hpp"
#include "player/widgets/TextStyleNames.hpp"

namespace player {

void Text::set_text(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  changed_look();
  changed_layout();
}

void Text::restyle(const text::TextStyle& style) {
  if (style_ == style) return;
  style_ = style;
  changed_look();
  changed_layout();
}

void Text::set_style(const text::TextStyle& style) { restyle(style); }

void Text::set_font(std::string family) {
  text::TextStyle style = style_;
  style.family = std::move(family);
  restyle(style);
}

void Text::set_font_size(int size) {
  text::TextStyle style = style_;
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
  if (marks_ == marks) return;
  marks_ = std::move(marks);
  changed_look();
}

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
  if (!marks_.empty()) {
    nlohmann::json marks = nlohmann::json::array();
    for (const Mark& mark : marks_) marks.push_back({mark.begin, mark.end});
    out["marks"] = marks;
    out["mark_color"] = to_json_value(mark_color_);
  }
  out["enabled"] = enabled();
}

}  // namespace player
