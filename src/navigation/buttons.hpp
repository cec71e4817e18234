#pragma once
// The home screen's chapter menu: one handler a chapter button, "Button1" ... "Button150",
// wired in order until the first button the screen lacks.

#include "player/Controller.hpp"

namespace navigation {

class buttons final : public player::Controller {
 public:
  static constexpr int handler_slots = 150;

  void on_create() override;
  // The handler of chapter button number K: opens chapter index K - 1.
  void Button(int number);
};

}  // namespace navigation
