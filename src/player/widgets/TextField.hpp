#pragma once

#include <string>

#include "player/scene/ObjectId.hpp"
#include "player/widgets/Widget.hpp"

namespace player {

// An editable text, one line unless it is made multi-line (then Enter starts a new line instead
// of ending the typing). It shows its text through a child text object and switches its
// placeholder's text on exactly while the text is empty. Its limit counts characters (code
// points), so a cut never tears one apart; cutting costs time in step with the text's length.
class TextField final : public Widget {
 public:
  using Widget::Widget;

  [[nodiscard]] const std::string& text() const { return text_; }
  void set_text(std::string text);
  [[nodiscard]] bool focused() const { return focused_; }
  void set_focused(bool focused);
  void type(std::string_view typed);
  void erase_last_character();
  [[nodiscard]] ObjectId text_object() const { return text_object_; }
  void set_text_object(ObjectId object);
  [[nodiscard]] ObjectId placeholder() const { return placeholder_; }
  void set_placeholder(ObjectId object);
  void set_character_limit(int limit) { character_limit_ = limit; }
  [[nodiscard]] bool multi_line() const { return multi_line_; }
  void set_multi_line(bool multi_line) { multi_line_ = multi_line; }

  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static void link_design(Object& object, const DesignEntry& entry, ScreenLinks& links);
  static constexpr Type widget_type = Type::text_field;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "text_field"; }
  void describe(nlohmann::json& out) const override;

 private:
  void show_text() const;

  std::string text_;
  bool focused_ = false;
  ObjectId text_object_ = no_object;
  ObjectId placeholder_ = no_object;
  int character_limit_ = 0;  // 0: no limit
  bool multi_line_ = false;
};

}  // namespace player
