#include "app/reader/ColumnScroll.hpp"

#include <algorithm>

#include "app/reader/ChapterLabel.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace reader::column_scroll {
namespace {

constexpr std::string_view reading_view = "PanelScroolView";
constexpr std::string_view column = "Panel2";
// Room left above the verse, so that it does not touch the view's edge.
constexpr float margin = 12.0F;

// World y of the top and bottom edges of an object's rect.
struct Edges {
  float top;
  float bottom;
};

Edges edges(const player::Object& object) {
  const player::Rect box = object.rect().local_rect();
  const player::Affine& world = object.rect().world_matrix();
  return {world.apply({0.0F, box.y + box.height}).y, world.apply({0.0F, box.y}).y};
}

Edges view_edges(const player::Player& player) {
  const player::Object& view = player.get(reading_view);
  const player::Object* viewport = player.object(view.get<player::ScrollView>().viewport());
  return edges(viewport != nullptr ? *viewport : view);
}

// The chapter label floats over the top of the view once the heading has gone above it, which is
// where a verse brought to the top would be: the verse goes below the label instead.
float room_at_top(const player::Player& player, const Edges& window) {
  const player::Object* label = player.find(ChapterLabel::label);
  if (label == nullptr) return margin;
  return std::max(margin, window.top - edges(*label).bottom + margin);
}

}  // namespace

bool in_view(const player::Player& player, std::string_view verse) {
  const Edges window = view_edges(player);
  const Edges shown = edges(player.get(verse));
  return shown.top <= window.top && shown.bottom >= window.bottom;
}

bool above_view(const player::Player& player, std::string_view verse) {
  return edges(player.get(verse)).bottom >= view_edges(player).top;
}

void bring_to_top(const player::Player& player, std::string_view verse) {
  const Edges window = view_edges(player);
  const Edges content = edges(player.get(column));
  const Edges shown = edges(player.get(verse));
  const float range = (content.top - content.bottom) - (window.top - window.bottom);
  if (range <= 0.0F) return;
  const float offset = std::clamp(content.top - shown.top - room_at_top(player, window), 0.0F, range);
  player.get(reading_view).get_in_subtree<player::Scrollbar>().set_value(1.0F - offset / range);
}

}  // namespace reader::column_scroll
