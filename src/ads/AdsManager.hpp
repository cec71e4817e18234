#pragma once
// The splash screen's app-open ad.

#include "player/Controller.hpp"

namespace ads {

class AdsManager final : public player::Controller {
 public:
  // Show the app-open ad now: raised once by the splash progress.
  static inline bool mostrarAds = false;
};

}  // namespace ads
