#include "render/Renderer.hpp"

#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"
#include "render/CanvasMapping.hpp"
#include "render/Painter.hpp"
#include "render/SceneDrawer.hpp"

namespace render {
namespace {

void fill_letterbox(Painter& painter, const PixelRect& content) {
  const PixelRect all = painter.bounds();
  painter.clear({all.x0, all.y0, all.x1, content.y0}, Renderer::letterbox);
  painter.clear({all.x0, content.y1, all.x1, all.y1}, Renderer::letterbox);
  painter.clear({all.x0, content.y0, content.x0, content.y1}, Renderer::letterbox);
  painter.clear({content.x1, content.y0, all.x1, content.y1}, Renderer::letterbox);
}

// An overlay root that hides the whole canvas under an opaque plain box (a full-screen ad):
// nothing beneath it needs drawing.
bool overlay_hides_screens(const player::Player& player) {
  for (const auto& root : player.scene().overlay().roots()) {
    if (!root->active()) continue;
    const auto* image = root->find<player::Image>();
    if (image == nullptr || !image->enabled() || !image->sprite().empty() || image->color().a < 1.0F) continue;
    const player::RectTransform& rect = root->rect();
    if (rect.anchor_min() == player::Vec2{0.0F, 0.0F} && rect.anchor_max() == player::Vec2{1.0F, 1.0F} &&
        rect.size_delta().x >= 0.0F && rect.size_delta().y >= 0.0F && rect.anchored_position() == player::Vec2{} &&
        rect.scale() == player::Vec3{1.0F, 1.0F, 1.0F} && rect.rotation().z == 0.0F) {
      return true;
    }
  }
  return false;
}

}  // namespace

Renderer::Renderer(text::FontLibrary& fonts) : typesetter_(fonts), layouts_(typesetter_) {}

bool Renderer::up_to_date(const player::Player& player, const Picture& out) const {
  return drawn_revision_ == player.look_revision() && drawn_width_ == out.width && drawn_height_ == out.height;
}

bool Renderer::draw(const player::Player& player, Picture& out) {
  if (out.width <= 0 || out.height <= 0) return false;
  const std::size_t bytes = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4U;
  if (out.rgba.size() != bytes)
    out.resize(out.width, out.height);
  else if (up_to_date(player, out))
    return false;

  Painter painter(out);
  const CanvasMapping mapping(out.width, out.height);
  fill_letterbox(painter, mapping.content());
  painter.clear(mapping.content(), backdrop);
  SceneDrawer drawer(player, {.painter = painter, .mapping = mapping, .layouts = layouts_, .glyphs = glyphs_});
  const bool hidden = overlay_hides_screens(player);
  if (!hidden) {
    drawer.draw(player.active_screen());
    drawer.draw(player.survivors());
  }
  drawer.draw(player.scene().overlay());
  // The hidden screens' layouts are kept for when the overlay goes.
  if (!hidden) layouts_.sweep();

  drawn_revision_ = player.look_revision();
  drawn_width_ = out.width;
  drawn_height_ = out.height;
  return true;
}

}  // namespace render
