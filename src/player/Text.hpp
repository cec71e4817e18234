/*
 * Holds a plain string with its style, colour and raycast flag as a widget on an object. TextField
 * finds this widget on its text object and passes it each new string through set_text, and it
 * enables or disables one that serves as placeholder.
 */
#pragma once

#include <string>

#include "player/Math.hpp"
#include "player/Widget.hpp"
#include "text/TextStyle.hpp"

namespace player {

// A plain text: the string, its style and its colour, set inside the object's rect.
class Text final : public Widget {
 public:
  using Widget::Widget;

  // Returns the stored string itself, so a caller that needs the old text across a set_text must
  // copy it.
  [[nodiscard]] const std::string& text() const { return text_; }
  void set_text(std::string text);
  [[nodiscard]] const text::TextStyle& style() const { return style_; }
  void set_style(const text::TextStyle& style);
  void set_font(std::string family);
  void set_font_size(int size);
  // The cast drops any fraction: a size of 14.5 would read as 14.
  [[nodiscard]] int font_size() const { return static_cast<int>(style_.size); }
  void set_bold(bool bold);
  void set_alignment(text::Alignment alignment);
  void set_horizontal_overflow(text::HorizontalOverflow overflow);
  void set_vertical_overflow(text::VerticalOverflow overflow);
  void set_align_by_geometry(bool by_geometry);
  [[nodiscard]] Color color() const { return color_; }
  void set_color(Color color);
  [[nodiscard]] bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool target) { raycast_target_ = target; }

  [[nodiscard]] const char* kind() const override { return "text"; }
  void describe(nlohmann::json& out) const override;

 private:
  void restyle(const text::TextStyle& style);

  std::string text_;
  text::TextStyle style_;
  // Text is opaque black until set_color is called.
  Color color_{0.0F, 0.0F, 0.0F, 1.0F};
  bool raycast_target_ = true;
};

}  // namespace player
