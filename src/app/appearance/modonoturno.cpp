#include "app/appearance/modonoturno.hpp"

#include "app/common/Rgba.hpp"
#include "player/Failure.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace appearance {

using common::rgba;

namespace {

constexpr player::Color backdrop_color = rgba(23, 24, 9, 202);

}  // namespace

void modonoturno::on_create() {
  img = player().get("PanelMenuLateral").get<player::Image>().object().id();
  clico = never_opened;
  tempo = 0.0F;
  clic = none;
  auto& menu = object().get_in_subtree<player::Scrollbar>();
  bar = menu.object().id();
  menu.set_value(1.0F);
  listen(player().get("ButtonMenu").get<player::Button>(), [this] { Clickm(); });
}

void modonoturno::on_frame() {
  player::Scrollbar& menu = menu_bar();
  menu.set_size(handle_size);
  if (clico == opened) follow_pointer(menu);
  const float step = speed * player().frame_time();
  if (clic == closing && menu.value() <= 1.0F) {
    move(menu, step);
    backdrop().set_enabled(false);
  }
  if (clic == returning && menu.value() >= 0.0F) move(menu, -step);
  if (clico == opening && menu.value() > 0.0F) move(menu, -step);
  if (clico == opening && menu.value() <= 0.0F) clico = opened;
}

// A press anywhere stops the motion where the menu is; the release decides by how far the
// finger has dragged it whether it slides shut or back open.
void modonoturno::follow_pointer(const player::Scrollbar& menu) {
  if (player().pointer_pressed()) {
    tempo = 0.0F;
    clic = none;
  }
  if (!player().pointer_released()) return;
  if (menu.value() >= close_threshold) {
    clic = closing;
    tempo = menu.value();
  }
  if (menu.value() < close_threshold) {
    clic = returning;
    tempo = menu.value();
  }
}

void modonoturno::move(player::Scrollbar& menu, float units) {
  tempo = tempo + units;
  menu.set_value(tempo);
}

// Also ends a motion left over from a drag-close: a press and release of the button within one
// frame (a touchpad's tap) would otherwise leave the closing motion fighting the opening one.
void modonoturno::Clickm() {
  clico = opening;
  tempo = 1.0F;
  clic = none;
  player::Image& shade = backdrop();
  shade.set_color(backdrop_color);
  shade.set_enabled(true);
}

player::Scrollbar& modonoturno::menu_bar() const {
  player::Object* holder = player().object(bar);
  if (holder == nullptr) throw player::Missing("the side menu's scrollbar is gone");
  return holder->get<player::Scrollbar>();
}

player::Image& modonoturno::backdrop() const {
  player::Object* holder = player().object(img);
  if (holder == nullptr) throw player::Missing("the side menu's backdrop is gone");
  return holder->get<player::Image>();
}

}  // namespace appearance
