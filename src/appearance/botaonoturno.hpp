#pragma once
// The home screen's theme switch.

#include "player/Controller.hpp"

namespace appearance {

class botaonoturno final : public player::Controller {
 public:
  // The look as the switch sets it: true is the dark look.
  static inline bool liga = false;
};

}  // namespace appearance
