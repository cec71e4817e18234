/*
 * Drives the splash screen by frame time: it advances the percentage, turns the spinner, raises
 * AdsManager::mostrarAds and finally loads "inicio". The full run takes 8 s, with the ad request
 * at 6.4 s.
 */
#include "app/ads/loadingOpenAd.hpp"

#include <cmath>

#include "app/ads/AdsManager.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace ads {

void loadingOpenAd::preset(std::string_view field, const player::FieldValue& value) {
  if (field == "LoadingPercent" && std::holds_alternative<std::string>(value)) {
    LoadingPercent = std::get<std::string>(value);
  } else if (field == "spinner" && std::holds_alternative<std::string>(value)) {
    spinner = std::get<std::string>(value);
  } else {
    Controller::preset(field, value);
  }
}

void loadingOpenAd::on_create() {
  LoadPercent = 0.0F;
  AcionouAds = 0;
}

void loadingOpenAd::on_frame() {
  const float frame_time = player().frame_time();
  // A frame of 0.02 s adds 0.25 percent.
  LoadPercent = LoadPercent + frame_time * 100.0F * 0.125F;
  // Rounded down, so 79.9 still reads 79%.
  const auto whole = static_cast<std::int64_t>(std::floor(LoadPercent));
  player().get(LoadingPercent).get<player::Text>().set_text(player::number_text(whole) + "%");
  player::RectTransform& turn = player().get(spinner).rect();
  const player::Vec3 angles = turn.rotation();
  turn.set_rotation({angles.x, angles.y, angles.z - 50.0F * frame_time});
  // AcionouAds lets the request through once; without it, AdsManager would be asked again in each
  // later frame.
  if (LoadPercent >= 80.0F && AcionouAds == 0) {
    AdsManager::mostrarAds = true;
    AcionouAds = 1;
  }
  if (LoadPercent >= 100.0F) player().load_screen("inicio");
}

}  // namespace ads
