#pragma once
// The state holder: survives screen loads, exists once, sets the app's start values and carries
// the chosen chapter and the reading screen's scroll mode from the home screen to the reading
// screen.

#include <cstdint>

#include "player/Controller.hpp"

namespace navigation {

class Scriptbutton final : public player::Controller {
 public:
  // Index of the chapter to open when the reading screen is next created, 0 to 49.
  static inline std::int32_t buttoncapi2 = 0;
  // Scroll mode of the reading screen's next completed build: 0 a fresh chapter, 1 a bookmark
  // restore, 2 a font change.
  static inline std::int32_t versi = 0;

  void on_load() override;
  void on_create() override;
};

}  // namespace navigation
