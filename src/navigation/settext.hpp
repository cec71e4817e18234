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

  void on_create() override;
  void on_frame() override;
  void bset();
};

}  // namespace navigation
