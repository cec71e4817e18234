/*
 * Adds and removes the bar of a selected verse. No state is kept here: the verse's child of that
 * name is itself the record, so show() can be repeated and clear() does nothing without a bar.
 */
#include "app/reader/SelectedMark.hpp"

#include <string>

#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace reader::selected_mark {
namespace {

constexpr float gap = 16.0F;  // between the bar and the verse's text
constexpr float width = 10.0F;
constexpr player::Color selected_red{246.0F / 255.0F, 18.0F / 255.0F, 9.0F / 255.0F, 1.0F};

player::Object* bar_of(const player::Object& verse) {
  for (const auto& child : verse.children()) {
    if (child->name() == name) return child.get();
  }
  return nullptr;
}

}  // namespace

void show(player::Player& player, player::Object& verse) {
  if (bar_of(verse) != nullptr) return;
  player::Object& bar = player.create_object(std::string(name));
  bar.set_parent(&verse, false);
  // The anchors span the verse's full height at its left edge. With the pivot on the bar's right
  // side, it covers x from -26 to -16.
  bar.rect().set_anchors({0.0F, 0.0F}, {0.0F, 1.0F});
  bar.rect().set_pivot({1.0F, 0.5F});
  bar.rect().set_anchored_position(player::Vec2{-gap, 0.0F});
  bar.rect().set_size_delta({width, 0.0F});
  auto& image = bar.add<player::Image>();
  image.set_color(selected_red);
  image.set_sprite("pill");
  // Keeps the bar from taking presses.
  image.set_raycast_target(false);
}

void clear(player::Player& player, const player::Object& verse) {
  if (player::Object* bar = bar_of(verse)) player.destroy(*bar);
}

}  // namespace reader::selected_mark
