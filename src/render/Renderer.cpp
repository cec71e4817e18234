#include "render/Renderer.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"
#include "render/CanvasMapping.hpp"
#include "render/DamagePlanner.hpp"
#include "render/ItemPainter.hpp"
#include "render/Painter.hpp"
#include "render/SceneRecorder.hpp"

namespace render {
namespace {

void fill_letterbox(Painter& painter, const PixelRect& content) {
  const PixelRect all = painter.bounds();
  painter.clear({all.x0, all.y0, all.x1, content.y0}, Renderer::letterbox);
  painter.clear({all.x0, content.y1, all.x1, all.y1}, Renderer::letterbox);
  painter.clear({all.x0, content.y0, content.x0, content.y1}, Renderer::letterbox);
  painter.clear({content.x1, content.y0, all.x1, content.y1}, Renderer::letterbox);
}

// The whole picture as its content and the letterbox bars around it, each painted on its own, so
// that a screen that covers its content in one opaque colour is not painted over a backdrop
// first: a picture's full paint writes each pixel once the less.
std::vector<PixelRect> whole_in_parts(const PixelRect& whole, const PixelRect& content) {
  std::vector<PixelRect> parts{content.intersect(whole),
                               {whole.x0, whole.y0, whole.x1, content.y0},
                               {whole.x0, content.y1, whole.x1, whole.y1},
                               {whole.x0, content.y0, content.x0, content.y1},
                               {content.x1, content.y0, whole.x1, content.y1}};
  std::erase_if(parts, [](const PixelRect& part) { return part.empty(); });
  return parts;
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

Renderer::Renderer(text::FontLibrary& fonts, Repaint repaint)
    : repaint_(repaint), typesetter_(fonts), layouts_(typesetter_) {}

void Renderer::forget() { drawn_revision_.reset(); }

void Renderer::keep_pictures_in(Keeper keeper) {
  if (keeper == keeper_) return;
  keeper_ = keeper;
  forget();
}

bool Renderer::up_to_date(const player::Player& player, const Picture& out) const {
  return drawn_revision_ == player.look_revision() && drawn_width_ == out.width && drawn_height_ == out.height;
}

SceneRecord Renderer::record(const player::Player& player, const CanvasMapping& mapping, const Picture& out,
                             bool& screens_hidden) {
  SceneRecorder recorder(player, mapping, layouts_, {0, 0, out.width, out.height});
  screens_hidden = overlay_hides_screens(player);
  if (!screens_hidden) {
    recorder.record(player.active_screen());
    recorder.record(player.survivors());
  }
  recorder.record(player.scene().overlay());
  return recorder.take();
}

void Renderer::paint(const player::Player& player, Painter& painter, const CanvasMapping& mapping,
                     const SceneRecord& scene, const PixelRect& area) {
  // What lies under the last item that covers the whole area in one opaque colour (a panel's
  // background) is painted over at once.
  std::size_t first = scene.items.size();
  while (first > 0 && !scene.items[first - 1].cover.contains(area)) --first;
  if (first > 0) {
    --first;
  } else {
    painter.place({}, area);
    fill_letterbox(painter, mapping.content());
    painter.clear(mapping.content(), backdrop);
  }
  ItemPainter(player, painter, mapping, glyphs_, shapes_).paint(std::span(scene.items).subspan(first), area);
}

bool Renderer::draw(const player::Player& player, Picture& out) {
  if (out.width <= 0 || out.height <= 0) return false;
  const std::size_t bytes = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4U;
  const bool fresh =
      out.bytes() != bytes || drawn_width_ != out.width || drawn_height_ != out.height || !drawn_revision_.has_value();
  if (out.bytes() != bytes)
    out.resize(out.width, out.height);
  else if (up_to_date(player, out))
    return false;

  const CanvasMapping mapping(out.width, out.height);
  bool screens_hidden = false;
  SceneRecord scene = record(player, mapping, out, screens_hidden);
  const PixelRect whole{0, 0, out.width, out.height};
  DamagePlanner::Plan plan;
  if (fresh || repaint_ == Repaint::whole)
    plan.repaint = whole_in_parts(whole, mapping.content());
  else
    plan = DamagePlanner::plan(drawn_, scene, whole);

  Painter painter(out);
  changed_.clear();
  shifts_.clear();
  painted_.clear();
  for (const DamagePlanner::Move& move : plan.moves) {
    const std::vector<DamagePlanner::Shift> shifts = DamagePlanner::shifts(move, whole);
    if (keeper_ == Keeper::picture) {
      for (const DamagePlanner::Shift& shift : shifts) painter.move(shift.to, shift.by);
    } else {
      shifts_.insert(shifts_.end(), shifts.begin(), shifts.end());
    }
    changed_.push_back(move.area);
  }
  for (const PixelRect& area : plan.repaint) {
    paint(player, painter, mapping, scene, area);
    painted_.push_back(area.intersect(whole));
    // What a moved area holds goes out with it.
    const bool inside_a_move = std::any_of(plan.moves.begin(), plan.moves.end(),
                                           [&](const DamagePlanner::Move& move) { return move.area.contains(area); });
    if (!inside_a_move) changed_.push_back(area);
  }
  // The hidden screens' layouts are kept for when the overlay goes.
  if (!screens_hidden) layouts_.sweep();

  drawn_ = std::move(scene);
  drawn_revision_ = player.look_revision();
  drawn_width_ = out.width;
  drawn_height_ = out.height;
  return !changed_.empty();
}

}  // namespace render
