/*
 * Runs the banner and the paced interstitial from one frame loop. When the ad service is ready, a
 * first banner and a first interstitial are requested; from then on on_frame() compares the screen
 * name and the chapter index with those it last saw. A new screen replaces the banner, and a new
 * chapter may start the interstitial through the overlay, a delayed task and the slot. The slot
 * calls LoadInterstitialAd() again after a close or a failed opening, which keeps a next ad on its
 * way.
 */
#include "app/ads/AdsDemoScript.hpp"

#include "app/ads/AdSettings.hpp"
#include "app/common/Survivor.hpp"
#include "app/navigation/buttonscap.hpp"
#include "player/Log.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace ads {

AdsDemoScript::AdsDemoScript()
    : bannerAdUnitId(settings::banner_unit),
      interstitialAdUnitId(settings::interstitial_unit),
      requestKeyword(settings::request_keyword),
      interstitialAd(*this, player::AdFormat::interstitial, {"Interstitial ad", "interstitial ad"},
                     [this] { LoadInterstitialAd(); }) {}

// A number for tem may arrive as a whole or a fractional value, so both kinds are taken; ads2
// takes whole numbers alone. A known name with a value of the wrong kind goes to the base class
// like an unknown name.
void AdsDemoScript::preset(std::string_view field, const player::FieldValue& value) {
  if (field == "tem" && std::holds_alternative<double>(value)) {
    tem = static_cast<float>(std::get<double>(value));
  } else if (field == "tem" && std::holds_alternative<std::int64_t>(value)) {
    tem = static_cast<float>(std::get<std::int64_t>(value));
  } else if (field == "ads2" && std::holds_alternative<std::int64_t>(value)) {
    ads2 = static_cast<std::int32_t>(std::get<std::int64_t>(value));
  } else if (field == "CenaPassada" && std::holds_alternative<std::string>(value)) {
    CenaPassada = std::get<std::string>(value);
  } else {
    Controller::preset(field, value);
  }
}

void AdsDemoScript::on_load() { common::stay_alone(*this); }

void AdsDemoScript::on_create() {
  tempomuda = 0.0F;
  // The answer may come after this controller has ended. The player and the id are therefore
  // captured apart from this, and the id is tested before any member is touched.
  player().services().ads().initialise(*this, [this, &player = player(), me = id()] {
    if (!player.lives(me)) return;
    CreateBannerView();
    LoadInterstitialAd();
  });
}

void AdsDemoScript::on_frame() {
  CenaAtual = player().active_screen_name();
  if (CenaAtual != CenaPassada) {
    CreateBannerView();
    CenaPassada = CenaAtual;
  }
  // Growth stops at the first value of 260 or more, which is still above the pacing of 250, so a
  // long stay in one chapter leaves the interstitial due.
  if (tem < tem_ceiling) tem += player().frame_time();
  ads = navigation::buttonscap::capitulo;
  if (ads2 == ads) return;
  if (tem > pacing) trigger_interstitial();
  // The new chapter is noted even when no ad was due. A change at 240 s is thus used up, and the
  // ad waits for the next change after 250 s.
  ads2 = ads;
}

void AdsDemoScript::trigger_interstitial() {
  if (player::Object* panel = player().find(overlay)) {
    tempomuda = 1.0F;
    panel->rect().set_local_position({0.0F, 0.0F, 0.0F});
  } else {
    log().error(std::string("AdsDemoScript: no active object named \"") + overlay +
                "\"; the interstitial comes without the loading overlay");
  }
  ShowAppAdWithDelay();
  // The wait starts anew at the trigger, whether or not the slot turns out to have an ad to show.
  tem = 0.0F;
}

void AdsDemoScript::ShowAppAdWithDelay() {
  player().start_task(*this, show_delay, [this] { ShowInterstitialAd(); });
}

// Lets go of the old banner before asking for another, so two are not held at once. After a
// failure bannerView is null.
bool AdsDemoScript::make_banner() {
  DestroyBannerAd();
  bannerView =
      player().services().ads().create_banner(*this, bannerAdUnitId, player::AdSize::banner(), player::AdPosition::top);
  if (!bannerView) log().error("Banner ad could not be created.");
  return bannerView != nullptr;
}

void AdsDemoScript::CreateBannerView() {
  if (make_banner()) LoadBannerAd();
}

void AdsDemoScript::LoadBannerAd() {
  // Tries once to make a missing banner and gives up quietly if that fails, since make_banner()
  // has already logged it.
  if (!bannerView && !make_banner()) return;
  player::AdRequest request;
  request.add_keyword(requestKeyword);
  log().info("Loading banner ad.");
  bannerView->load(request);
}

void AdsDemoScript::DestroyBannerAd() { bannerView.reset(); }

void AdsDemoScript::LoadInterstitialAd() {
  player::AdRequest request;
  request.add_keyword(requestKeyword);
  interstitialAd.load(interstitialAdUnitId, request);
}

void AdsDemoScript::ShowInterstitialAd() { interstitialAd.show(); }

}  // namespace ads
