/*
 * Puts a banner on the screen in two steps: the constructor makes a transparent strip at the top
 * or bottom edge, and fill later colours it and adds its texts. The strip is held by its id and
 * looked up at each use, so the view copes with the object having gone before it.
 */
#include "platform/adnetwork/BannerView.hpp"

#include "platform/adnetwork/AdPalette.hpp"
#include "player/OverlayParts.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace adnetwork {
namespace {

using palette::badge;
using palette::clear;
using palette::ink;
using palette::muted;

constexpr player::Color paper{0.984F, 0.980F, 0.961F, 1.0F};

}  // namespace

BannerView::BannerView(player::Player& player, player::Object& layer, player::AdSize size, player::AdPosition position)
    : player_(player) {
  // The one value serves as both anchor and pivot, so the strip lies flush against its edge and
  // inside the canvas.
  const float edge = position == player::AdPosition::top ? 1.0F : 0.0F;
  // A banner of 320 by 50 dp becomes 704 by 110 canvas units.
  const player::Vec2 units{static_cast<float>(size.width) * units_per_dp,
                           static_cast<float>(size.height) * units_per_dp};
  strip_ = player::OverlayParts(player)
               .box(layer, "Banner ad", {{0.5F, edge}, {0.5F, edge}, {0.5F, edge}, {0.0F, 0.0F}, units}, clear, false)
               .id();
}

BannerView::~BannerView() {
  if (player::Object* strip = player_.object(strip_)) player_.destroy(*strip);
}

void BannerView::fill(const std::string& unit, bool test) {
  player::Object* strip = player_.object(strip_);
  // A second fill changes nothing, which keeps the badge and the texts from being added twice.
  if (strip == nullptr || filled_) return;
  filled_ = true;
  strip->get<player::Image>().set_color(paper);
  const player::OverlayParts parts(player_);
  const float height = strip->rect().size().y;
  parts.text(parts.box(*strip, "Banner badge",
                       {{0.0F, 0.5F}, {0.0F, 0.5F}, {0.0F, 0.5F}, {14.0F, 0.0F}, {130.0F, 44.0F}}, badge, false),
             "Anúncio", 24.0F, ink, true);
  // Stretches with the strip: on one 704 wide, the line is 704 - 190 = 514 wide and its centre is
  // 80 right of the middle, so it runs from 175 to 689 and leaves the left end to the badge.
  parts.text(parts.box(*strip, "Banner line",
                       {{0.0F, 0.5F}, {1.0F, 0.5F}, {0.5F, 0.5F}, {80.0F, height * 0.14F}, {-190.0F, height * 0.42F}},
                       clear, false),
             test ? "Anúncio de teste · rede simulada" : "Rede de anúncios simulada", 30.0F, ink, true);
  parts.text(parts.box(*strip, "Banner unit",
                       {{0.0F, 0.5F}, {1.0F, 0.5F}, {0.5F, 0.5F}, {80.0F, -height * 0.2F}, {-190.0F, height * 0.3F}},
                       clear, false),
             unit, 20.0F, muted);
}

}  // namespace adnetwork
