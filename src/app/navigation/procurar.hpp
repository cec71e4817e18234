#pragma once
// The go-to-chapter panel: a field for a chapter number and a go button; the jump itself happens
// in the next per-frame step, as a rebuild of the reading page.

#include <optional>
#include <string>

#include "player/Controller.hpp"

namespace navigation {

class procurar final : public player::Controller {
 public:
  static constexpr std::string_view search_button = "Buttonprocurar";
  static constexpr std::string_view go_button = "Buttonhino";
  static constexpr std::string_view search_panel = "Panelprocurar";
  static constexpr std::string_view number_field = "InputField";
  static constexpr std::string_view field_placeholder = "Placeholder";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {search_button, go_button, search_panel, number_field, field_placeholder};
  }

  void on_create() override;
  void on_frame() override;
  void Clickpro();
  void Clickhin();

  bool search = false;               // the panel is shown
  bool trava = false;                // the go button is armed
  std::optional<std::string> numer;  // the jump's target, a chapter number as text
  bool hinoliga = false;             // a jump is due

 private:
  void hide_panel();
  [[nodiscard]] std::string current_chapter_number() const;
};

}  // namespace navigation
