#pragma once
// The accessible copy of the screen: the texts on show and the buttons, in tree order (the
// reading order of the column), each with its role, its name and where it is on the page in CSS
// pixels. The page keeps hidden elements in step with it, so a screen reader can read the
// chapter and press the buttons; pressing one taps the screen at the button's centre.
//
// Report: {"screen": NAME, "items": [{"id", "role" (text|heading|button|textbox), "name", "x",
// "y", "w", "h"}...]}. Objects moved off the canvas sideways (hidden panels) are left out, and so
// are buttons for the pointer alone (a backdrop) and what lies under a backdrop that covers the
// canvas (an open menu's or panel's); a drawer over such a backdrop gets a button that closes it
// (close_drawer). A button may ask to be read as text or as a heading. The overlay's (ads, the
// share sheet) come last, and alone while one takes all input.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {
class Player;
class Object;
class Scrollbar;
}  // namespace player

namespace render {
class CanvasMapping;
}

namespace web {

class AccessibleMirror {
 public:
  static constexpr int close_drawer = -1;

  // The scrollbar that moves a drawer (a side menu) over the backdrop, one of the backdrop's
  // children, if any.
  [[nodiscard]] static const player::Scrollbar* drawer_over(const player::Object& backdrop);
  // The drawer over the backdrop that lies on the screen, if one does.
  [[nodiscard]] static const player::Scrollbar* open_drawer(const player::Player& player,
                                                            const render::CanvasMapping& mapping);

  // An element of the copy.
  struct Item {
    std::int64_t id = 0;
    std::string_view role;  // text, heading, button or textbox
    std::string name;
    std::array<std::int32_t, 4> place{};  // x, y, width, height, in tenths of CSS pixels
  };
  struct Copy {
    std::string screen;
    std::vector<Item> items;
  };

  [[nodiscard]] static Copy copy(const player::Player& player, const render::CanvasMapping& mapping,
                                 float pixels_per_css_pixel);
  [[nodiscard]] static nlohmann::json report(const Copy& copy);
  // The same elements in the same order, wherever they lie.
  [[nodiscard]] static bool same_elements(const Copy& one, const Copy& other);

  // Sends the copy to the page when the look or the picture's size changed since the last one and
  // the copy with it: the whole report, or only where the elements lie when only that changed.
  void update(const player::Player& player, int pixel_width, int pixel_height, float pixels_per_css_pixel);

 private:
  struct Drawn {
    std::uint64_t revision = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Drawn&) const = default;
  };
  std::optional<Drawn> drawn_;
  std::optional<Copy> sent_;
  std::vector<std::int32_t> sent_places_;
};

}  // namespace web
