#pragma once
// A banner on the screen: a strip of the banner's size at the top (or the bottom) of the canvas,
// over the app, empty until an ad fills it. It leaves the screen when the view ends.

#include <string>

#include "player/scene/ObjectId.hpp"
#include "player/services/AdClient.hpp"

namespace player {
class Object;
class Player;
}  // namespace player

namespace adnetwork {

class BannerView {
 public:
  // Canvas units to a density-independent pixel: the standard banner is as tall as the strip
  // that the screens keep free at their top.
  static constexpr float units_per_dp = 2.2F;

  BannerView(player::Player& player, player::Object& layer, player::AdSize size, player::AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void fill(const std::string& unit, bool test);

 private:
  player::Player& player_;
  player::ObjectId strip_ = player::no_object;
  bool filled_ = false;
};

}  // namespace adnetwork
