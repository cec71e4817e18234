/*
 * Builds a full-screen ad as one tree of overlay objects: a backdrop as the root, with a card and
 * a close control as its children. Presses on the two buttons go to the actions given by the
 * caller, and the view itself neither closes nor counts anything. The root and the close control
 * are kept as ids, the first to take the tree down and the second to find where the control is.
 */
#include "platform/adnetwork/FullScreenAdView.hpp"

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

constexpr player::Color backdrop{0.043F, 0.075F, 0.125F, 1.0F};
constexpr player::Color card{0.957F, 0.945F, 0.910F, 1.0F};
constexpr player::Color picture{0.235F, 0.431F, 0.569F, 1.0F};
constexpr player::Color pale{0.965F, 0.937F, 0.847F, 1.0F};

// Anchors and pivot are all in the middle, so the position is the offset of the box's centre from
// its parent's centre, with y pointing up.
player::Placing centred(player::Vec2 position, player::Vec2 size) {
  return {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, position, size};
}

}  // namespace

FullScreenAdView::FullScreenAdView(player::Player& player, const Content& content, Actions actions) : player_(player) {
  const player::OverlayParts parts(player);
  player::Object& root = player.scene().create_overlay("Full-screen ad", true);
  // Anchors at opposite corners with no size delta make the root exactly as large as its parent,
  // whatever the size of the canvas.
  root_ = root.id();
  root.rect().set_anchors({0.0F, 0.0F}, {1.0F, 1.0F});
  root.rect().set_size_delta({0.0F, 0.0F});
  root.add<player::Image>().set_color(backdrop);

  player::Object& face = parts.box(root, "Ad card", centred({0.0F, -30.0F}, {680.0F, 1000.0F}), card);
  auto& face_button = face.add<player::Button>();
  // The whole card is one button, and its spoken name joins the kind and the call, as in "Anúncio
  // intersticial: Saiba mais".
  face_button.set_spoken_name(content.kind + ": Saiba mais");
  face_button.add_listener(player::no_controller, std::move(actions.click));
  parts.text(parts.box(face, "Ad badge", {{0.0F, 1.0F}, {0.0F, 1.0F}, {0.0F, 1.0F}, {28.0F, -28.0F}, {150.0F, 52.0F}},
                       badge, false),
             "Anúncio", 26.0F, ink, true);
  // The card is 1000 high, so its centre is 500 from either end; the picture, centred at 150 and
  // 420 high, spans -60 to 360 and leaves the lower part to the texts.
  parts.text(parts.box(face, "Ad picture", centred({0.0F, 150.0F}, {600.0F, 420.0F}), picture, false),
             content.test ? "Anúncio de teste" : "Seu anúncio aqui", 46.0F, pale, true);
  parts.text(parts.box(face, "Ad kind", centred({0.0F, -140.0F}, {600.0F, 70.0F}), clear, false), content.kind, 40.0F,
             ink, true);
  parts.text(parts.box(face, "Ad network", centred({0.0F, -215.0F}, {600.0F, 50.0F}), clear, false),
             "Rede de anúncios simulada", 30.0F, muted);
  parts.text(parts.box(face, "Ad unit", centred({0.0F, -275.0F}, {640.0F, 40.0F}), clear, false), content.unit, 22.0F,
             muted);
  parts.text(parts.box(face, "Ad call", centred({0.0F, -390.0F}, {420.0F, 96.0F}), picture, false), "Saiba mais", 36.0F,
             pale, true);

  player::Object& close =
      parts.box(root, "Ad close", {{1.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 1.0F}, {-24.0F, -24.0F}, {104.0F, 104.0F}}, pale);
  auto& close_button = close.add<player::Button>();
  close_button.set_spoken_name("Fechar o anúncio");
  close_button.add_listener(player::no_controller, std::move(actions.close));
  parts.text(close, "×", 64.0F, ink);
  close_ = close.id();
}

FullScreenAdView::~FullScreenAdView() {
  // The lookup gives null when the root has already gone, and then there is nothing to destroy.
  if (player::Object* root = player_.object(root_)) player_.destroy(*root);
}

std::optional<player::Vec2> FullScreenAdView::close_point() const {
  const player::Object* close = player_.object(close_);
  if (close == nullptr) return std::nullopt;
  return close->rect().world_center();
}

}  // namespace adnetwork
