/*
 * Loads an app-open ad when the ad service is ready and, in the first frame that finds mostrarAds
 * raised, tries to show it.
 */
#include "app/ads/AdsManager.hpp"

#include "app/ads/AdSettings.hpp"
#include "app/ads/AppOpenNames.hpp"
#include "player/Log.hpp"
#include "player/Player.hpp"

namespace ads {

AdsManager::AdsManager()
    : appOpenAdUnitId(settings::app_open_unit),
      appOpenAd(*this, player::AdFormat::app_open, app_open_names, [this] { LoadAppOpenAd(); }) {}

void AdsManager::on_create() {
  mostrarAds = false;
  player().services().ads().initialise(*this, [this, &player = player(), me = id()] {
    if (player.lives(me)) LoadAppOpenAd();
    player.log().info("Initialize.");
  });
}

void AdsManager::on_frame() {
  if (!mostrarAds) return;
  ShowAppOpenAd();
  // Lowered even if no ad was ready, so one request means one attempt and not a retry in each
  // frame.
  mostrarAds = false;
}

void AdsManager::LoadAppOpenAd() { appOpenAd.load(appOpenAdUnitId, player::AdRequest{}); }

void AdsManager::ShowAppOpenAd() { appOpenAd.show(); }

}  // namespace ads
