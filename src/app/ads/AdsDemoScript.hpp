#pragma once
// The banner at the top of every screen and the interstitial between chapters. Survives screen
// loads and exists once. The banner is made again whenever the active screen changes and when the
// network is ready; a chapter change more than 250 s of frame time after the start or the last
// trigger brings up the loading overlay and shows the interstitial 0.8 s later.

#include <cstdint>
#include <memory>
#include <string>

#include "app/ads/FullScreenSlot.hpp"
#include "player/Controller.hpp"
#include "player/services/AdClient.hpp"

namespace ads {

class AdsDemoScript final : public player::Controller {
 public:
  // 1 while the loading overlay runs before an interstitial, else 0.
  static inline float tempomuda = 0.0F;

  static constexpr float pacing = 250.0F;       // seconds between interstitials, at least
  static constexpr float tem_ceiling = 260.0F;  // tem grows only while below it
  static constexpr float show_delay = 0.8F;
  static constexpr const char* overlay = "Panelloading";

  AdsDemoScript();

  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_load() override;
  void on_create() override;
  void on_frame() override;

  void CreateBannerView();
  void LoadBannerAd();
  void DestroyBannerAd();
  void LoadInterstitialAd();
  void ShowInterstitialAd();

  float tem = 0.0F;         // frame time since the start or the last trigger
  std::int32_t ads = 0;     // the chapter index of this frame
  std::int32_t ads2 = 0;    // the chapter index at the last check
  std::string CenaAtual;    // the active screen's name in this frame
  std::string CenaPassada;  // the screen for which the banner was last made

  // Fixed when the app is built.
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string requestKeyword;

 private:
  void ShowAppAdWithDelay();
  // The banner is asked for once; answers whether the network gave one.
  bool make_banner();
  void trigger_interstitial();

  std::unique_ptr<player::BannerAd> bannerView;
  FullScreenSlot interstitialAd;
};

}  // namespace ads
