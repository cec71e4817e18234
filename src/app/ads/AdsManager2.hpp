#pragma once
// The app-open ad on return to the foreground: survives screen loads and exists once; holds one
// loaded ad and shows it 0.2 s after the app comes back, if the network still lets it. Its
// handler leaves the app-state notifier when the controller ends (the player takes back every
// listener of an ended controller).

#include <string>

#include "app/ads/FullScreenSlot.hpp"
#include "player/Controller.hpp"
#include "player/Input.hpp"

namespace ads {

class AdsManager2 final : public player::Controller {
 public:
  static constexpr float show_delay = 0.2F;

  AdsManager2();

  void on_load() override;
  void on_create() override;

  void LoadAppOpenAd();
  void ShowAppOpenAd();
  [[nodiscard]] bool IsAdAvailable() const { return appOpenAd.holds_ad(); }

  // The network's public test unit for app-open ads, fixed when the app is built.
  std::string appOpenAdUnitId;

 private:
  void OnAppStateChanged(player::AppState state);
  void ShowAppOpenAdWithDelay();

  FullScreenSlot appOpenAd;
};

}  // namespace ads
