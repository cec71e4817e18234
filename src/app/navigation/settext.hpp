#pragma once
// The bookmark button: saves the chapter, the scroll value and the font size, and confirms with
// a short flash of the button panel.

#include <cstdint>

#include "player/Controller.hpp"

namespace navigation {

class settext final : public player::Controller {
 public:
  static inline float tempo = 0.0F;        // seconds since the flash began
  static inline std::int32_t relogio = 0;  // 1 while the flash runs

  static constexpr float flash_seconds = 0.4F;

  static constexpr std::string_view bookmark_button = "Buttonmarcador";
  static constexpr std::string_view button_panel = "fundo botoes";  // flashes on a save
  static constexpr std::string_view reading_view = "PanelScroolView";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {bookmark_button, button_panel, reading_view};
  }

  void on_create() override;
  void on_frame() override;
  void bset();
};

}  // namespace navigation
