/*
 * Keeps an app-open ad loaded and offers it when the app returns to the foreground. The state
 * listener starts a short task, and the slot loads the next ad after a close or a failed opening.
 */
#include "app/ads/AdsManager2.hpp"

#include "app/ads/AdSettings.hpp"
#include "app/ads/AppOpenNames.hpp"
#include "app/common/Survivor.hpp"
#include "player/Log.hpp"
#include "player/Player.hpp"
#include "player/services/AppStateNotifier.hpp"

namespace ads {

AdsManager2::AdsManager2()
    : appOpenAdUnitId(settings::app_open_return_unit),
      appOpenAd(*this, player::AdFormat::app_open, app_open_names, [this] { LoadAppOpenAd(); }) {}

void AdsManager2::on_load() {
  player().services().app_states().add(id(), [this](player::AppState state) { OnAppStateChanged(state); });
  common::stay_alone(*this);
}

void AdsManager2::on_create() {
  player().services().ads().initialise(*this, [this, &player = player(), me = id()] {
    // The load needs a living controller; the log line is written through the captured player
    // either way.
    if (player.lives(me)) LoadAppOpenAd();
    player.log().info("Initialize.");
  });
}

void AdsManager2::LoadAppOpenAd() { appOpenAd.load(appOpenAdUnitId, player::AdRequest{}); }

void AdsManager2::ShowAppOpenAd() { appOpenAd.show(); }

void AdsManager2::OnAppStateChanged(player::AppState state) {
  const bool foreground = state == player::AppState::foreground;
  log().info(std::string("App State changed to : ") + (foreground ? "Foreground" : "Background"));
  // Tests only that an ad is held. Whether it can be shown is asked in the slot after the delay.
  if (foreground && IsAdAvailable()) ShowAppOpenAdWithDelay();
}

void AdsManager2::ShowAppOpenAdWithDelay() {
  player().start_task(*this, show_delay, [this] { ShowAppOpenAd(); });
}

}  // namespace ads
