#include "render/Renderer.hpp"

#include "player/Player.hpp"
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
  drawer.draw(player.active_screen());
  drawer.draw(player.survivors());
  drawer.draw(player.overlay());
  layouts_.sweep();

  drawn_revision_ = player.look_revision();
  drawn_width_ = out.width;
  drawn_height_ = out.height;
  return true;
}

}  // namespace render
