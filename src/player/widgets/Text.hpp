#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "player/Math.hpp"
#include "player/widgets/Widget.hpp"
#include "text/TextStyle.hpp"

namespace player {

// A plain text: the string, its style and its colour, set inside the object's rect. Parts of
// the string may be marked: drawn in the mark colour over a band of the mark background.
class Text final : public Widget {
 public:
  // The bytes [begin, end) of the text.
  struct Mark {
    std::size_t begin;
    std::size_t end;
    bool operator==(const Mark&) const = default;
  };

  using Widget::Widget;

  [[nodiscard]] const std::string& text() const { return text_; }
  void set_text(std::string text);
  [[nodiscard]] const text::TextStyle& style() const { return style_; }
  void set_style(const text::TextStyle& style);
  void set_font(std::string family);
  void set_font_size(int size);
  [[nodiscard]] int font_size() const { return static_cast<int>(style_.size); }
  void set_bold(bool bold);
  void set_alignment(text::Alignment alignment);
  void set_horizontal_overflow(text::HorizontalOverflow overflow);
  void set_vertical_overflow(text::VerticalOverflow overflow);
  void set_align_by_geometry(bool by_geometry);
  [[nodiscard]] Color color() const { return color_; }
  void set_color(Color color);
  [[nodiscard]] const std::vector<Mark>& marks() const { return marks_; }
  void set_marks(std::vector<Mark> marks);
  [[nodiscard]] Color mark_color() const { return mark_color_; }
  [[nodiscard]] Color mark_background() const { return mark_background_; }
  void set_mark_colors(Color color, Color background);
  [[nodiscard]] bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool target) { raycast_target_ = target; }

  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static constexpr Type widget_type = Type::text;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "text"; }
  void describe(nlohmann::json& out) const override;

 private:
  void restyle(const text::TextStyle& style);

  std::string text_;
  text::TextStyle style_;
  Color color_{0.0F, 0.0F, 0.0F, 1.0F};
  std::vector<Mark> marks_;
  Color mark_color_{0.0F, 0.0F, 0.0F, 1.0F};
  Color mark_background_{1.0F, 0.92F, 0.2F, 1.0F};
  bool raycast_target_ = true;
};

}  // namespace player
