#include "app/reader/ChapterLabel.hpp"

#include <cstdint>
#include <string>

#include "app/reader/ColumnScroll.hpp"
#include "app/reader/pagina2.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace reader {
namespace {

constexpr float hidden_x = 4000.0F;

}  // namespace

void ChapterLabel::on_create() {
  shown_x_ = player().get(label).rect().anchored_position().x;
  show(false);
}

// The label depends on the scene and on the page's build step and chapter, which the key holds.
std::uint64_t ChapterLabel::page_key() {
  const auto chapter = reinterpret_cast<std::uintptr_t>(pagina2::atualist.get());
  return static_cast<std::uint64_t>(chapter) ^
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pagina2::fram)) << 48U);
}

void ChapterLabel::on_frame() {
  const std::uint64_t key = page_key();
  if (applied_.holds(player(), key)) return;
  const bool shown = heading_out_of_view();
  if (shown) {
    std::string heading(pagina2::atualist->front());
    while (!heading.empty() && (heading.back() == '\n' || heading.back() == ' ')) heading.pop_back();
    player().get(label_text).get<player::Text>().set_text(heading);
  }
  show(shown);
  applied_.applied(player(), key);
}

// While the page builds its column, the heading is away from the view and means nothing.
bool ChapterLabel::heading_out_of_view() const {
  if (pagina2::fram != pagina2::idle || !pagina2::atualist || pagina2::atualist->empty()) return false;
  const std::string heading = pagina2::verse_name(0);
  return player().find(heading) != nullptr && column_scroll::above_view(player(), heading);
}

void ChapterLabel::show(bool shown) const {
  player::RectTransform& rect = player().get(label).rect();
  rect.set_anchored_position(player::Vec2{shown ? shown_x_ : hidden_x, rect.anchored_position().y});
}

}  // namespace reader
