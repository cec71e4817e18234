#pragma once
// The home screen's side menu: a panel placed by a scrollbar (1 closed, 0 open). "ButtonMenu"
// slides it open at 3 units a second behind a dark translucent backdrop; once open, letting go
// of a drag that took it at least 0.35 towards closed slides it shut, a shorter one slides it
// back open.

#include <cstdint>

#include "player/Controller.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {
class Image;
class Scrollbar;
}  // namespace player

namespace appearance {

class modonoturno final : public player::Controller {
 public:
  static constexpr float handle_size = 0.5295897F;
  static constexpr float close_threshold = 0.35F;
  static constexpr float speed = 3.0F;  // bar units per second

  enum Motion : std::int32_t { none = 0, closing = 1, returning = 2 };
  enum Phase : std::int32_t { never_opened = 0, opening = 3, opened = 4 };

  void on_create() override;
  void on_frame() override;
  void Clickm();

  // The objects of the bar (the first scrollbar under this controller's object) and of the
  // backdrop (the image on "PanelMenuLateral"), found at creation. Kept by id, so that an object
  // gone since fails the step instead of being touched.
  player::ObjectId bar = player::no_object;
  player::ObjectId img = player::no_object;
  float tempo = 0.0F;  // what the running motion writes into the bar
  std::int32_t clic = none;
  std::int32_t clico = never_opened;

 private:
  [[nodiscard]] player::Scrollbar& menu_bar() const;
  [[nodiscard]] player::Image& backdrop() const;
  void follow_pointer(const player::Scrollbar& menu);
  void move(player::Scrollbar& menu, float units);
};

}  // namespace appearance
