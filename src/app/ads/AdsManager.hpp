#pragma once
// The splash screen's app-open ad: loads one as soon as the network is ready and shows it once,
// when the splash progress asks for it; ends with the splash screen.

#include <string>

#include "app/ads/FullScreenSlot.hpp"
#include "player/Controller.hpp"

namespace ads {

class AdsManager final : public player::Controller {
 public:
  // Show the app-open ad now: raised once by the splash progress.
  static inline bool mostrarAds = false;

  AdsManager();

  void on_create() override;
  void on_frame() override;

  void LoadAppOpenAd();
  void ShowAppOpenAd();

  // The unit of the app's own publisher, fixed when the app is built.
  std::string appOpenAdUnitId;

 private:
  FullScreenSlot appOpenAd;
};

}  // namespace ads
