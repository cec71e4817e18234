#include "search/irverso.hpp"

#include <algorithm>

#include "player/NumberText.hpp"
#include "player/Object.hpp"
#include "player/Player.hpp"
#include "reader/pagina2.hpp"
#include "search/busca.hpp"

namespace search {
namespace {

using reader::pagina2;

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

// Room left above the verse, so that it does not touch the view's edge.
constexpr float margin = 12.0F;

}  // namespace

void irverso::on_create() {
  verso = busca::versoalvo;
  busca::versoalvo = 0;
  viu_construcao = false;
}

// The column is complete in the frame whose build step was the last one, after the page's step.
void irverso::on_frame() {
  if (verso <= 0) return;
  if (pagina2::fram != pagina2::idle) {
    viu_construcao = true;
    return;
  }
  if (!viu_construcao) return;
  bring_to_top();
  verso = 0;
}

void irverso::bring_to_top() {
  if (verso >= pagina2::valores) return;
  player::Object& view = player().get(reading_view);
  const auto& scroll = view.get<player::ScrollView>();
  const player::Object* viewport = player().object(scroll.viewport());
  const Edges window = edges(viewport != nullptr ? *viewport : view);
  const Edges content = edges(player().get(column));
  const Edges verse = edges(player().get("Textcomp" + player::number_text(verso)));
  const float range = (content.top - content.bottom) - (window.top - window.bottom);
  if (range <= 0.0F) return;
  const float offset = std::clamp(content.top - verse.top - margin, 0.0F, range);
  view.get_in_subtree<player::Scrollbar>().set_value(1.0F - offset / range);
}

}  // namespace search
