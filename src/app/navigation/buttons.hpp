#pragma once
// The home screen's chapter menu: one handler a chapter button, "Button1" ... "Button150",
// wired in order until the first button the screen lacks.

#include "player/Controller.hpp"

namespace navigation {

class buttons final : public player::Controller {
 public:
  static constexpr int handler_slots = 150;
  static constexpr std::string_view chapter_scrollbar = "Scrollbarlate";
  // The chapter buttons are looked up quietly: the first one missing ends the wiring.
  [[nodiscard]] std::vector<std::string_view> required_objects() const override { return {chapter_scrollbar}; }

  void on_create() override;
  // The handler of chapter button number K: opens chapter index K - 1.
  void Button(int number);
};

}  // namespace navigation
