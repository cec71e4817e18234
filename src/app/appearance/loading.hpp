#pragma once
// The loading spinner over the reading page: while an interstitial is on its way, twelve dots
// "cir0" ... "cir11" on "Panelloading" turn as a grey gradient, a step at most once a frame and
// at least 0.1 s apart; after a fixed amount of animation the panel is moved off the screen.

#include <array>

#include "player/Controller.hpp"

namespace appearance {

class loading final : public player::Controller {
 public:
  static constexpr int dots = 12;
  static constexpr float step_seconds = 0.1F;
  static constexpr float level_step = 21.0F;
  static constexpr float hide_at = 3.0F;

  void on_create() override;
  void on_frame() override;
  // Paints the dots from their levels.
  void frame();

  float tempo = 0.0F;       // seconds of animation since this showing began
  float contador = 0.0F;    // the panel hides when it reaches hide_at
  float framevalor = 0.0F;  // the next step is due once tempo is past it
  // Grey levels, 0 to 255, of "cir0" (a) to "cir11" (l).
  float a = 0.0F, b = 0.0F, c = 0.0F, d = 0.0F, e = 0.0F, f = 0.0F;
  float g = 0.0F, h = 0.0F, i = 0.0F, j = 0.0F, k = 0.0F, l = 0.0F;

 private:
  [[nodiscard]] std::array<float*, dots> levels();
  void step();
};

}  // namespace appearance
