#pragma once
// The accessible copy of the screen: the texts on show and the buttons, in tree order (the
// reading order of the column), each with its role, its name and where it is on the page in CSS
// pixels. The page keeps hidden elements in step with it, so a screen reader can read the
// chapter and press the buttons; pressing one taps the screen at the button's centre.
//
// Report: {"screen": NAME, "items": [{"id", "role" (text|button|textbox), "name", "x", "y",
// "w", "h"}...]}. Objects moved off the canvas sideways (hidden panels) are left out, and so are
// buttons for the pointer alone (a backdrop); the overlay's (ads, the share sheet) come last, and
// alone while one takes all input.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace player {
class Player;
class Object;
}  // namespace player

namespace render {
class CanvasMapping;
}

namespace web {

class AccessibleMirror {
 public:
  [[nodiscard]] static nlohmann::json report(const player::Player& player, const render::CanvasMapping& mapping,
                                             float pixels_per_css_pixel);

  // Sends the copy to the page when the look or the picture's size changed since the last one,
  // and the copy with it.
  void update(const player::Player& player, int pixel_width, int pixel_height, float pixels_per_css_pixel);

 private:
  struct Drawn {
    std::uint64_t revision = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Drawn&) const = default;
  };
  std::optional<Drawn> drawn_;
  std::string sent_;
};

}  // namespace web
