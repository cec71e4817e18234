#pragma once
// The banner and the interstitial between chapters.

#include "player/Controller.hpp"

namespace ads {

class AdsDemoScript final : public player::Controller {
 public:
  // 1 while the loading overlay runs before an interstitial, else 0.
  static inline float tempomuda = 0.0F;
};

}  // namespace ads
