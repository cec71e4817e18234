#pragma once
// The theme holder that outlives screen loads: every part of the app reads the dark-look flag
// from here.

#include "player/Controller.hpp"

namespace appearance {

class ligado final : public player::Controller {
 public:
  // The dark look is on.
  static inline bool acion = false;
};

}  // namespace appearance
