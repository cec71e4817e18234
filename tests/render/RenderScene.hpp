#pragma once
// A player running one screen, "scene", built from a JSON array of objects, and a renderer that
// draws it into a small picture whose pixels the tests read.

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "host/Host.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "render/Picture.hpp"
#include "render/PixelRect.hpp"
#include "render/Renderer.hpp"
#include "support/ScratchDirectory.hpp"

namespace render::testing {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb letterbox{Renderer::letterbox.r, Renderer::letterbox.g, Renderer::letterbox.b};

// A white background over the whole canvas, first of the screen's objects.
inline constexpr std::string_view white_background =
    R"({"name": "Background", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
        "image": {"color": "#FFFFFF"}})";

class RenderScene {
 public:
  explicit RenderScene(std::string_view objects, std::string_view assets = "{}");

  [[nodiscard]] player::Player& player() { return host_->player(); }
  [[nodiscard]] player::Object& object(std::string_view name) { return player().get(name); }

  // The default size shows the canvas at a tenth: one pixel for ten canvas units.
  bool draw(int width = 80, int height = 144);
  // The renderer draws into these from now on, as into pixels an output lends it.
  void lend(std::span<std::uint8_t> pixels, int width = 80, int height = 144);
  // Tells the renderer that its picture's pixels are not what it last left there.
  void forget();
  [[nodiscard]] const Picture& picture() const { return picture_; }
  // The rects the last draw that drew changed.
  [[nodiscard]] const std::vector<PixelRect>& changed() const { return host_->renderer().changed(); }
  [[nodiscard]] Rgb at(int x, int y) const;
  // The pixel under a point of the canvas, with the canvas filling the picture.
  [[nodiscard]] Rgb at_canvas(float x, float y) const;
  // Pixels of the rectangle [x0, x1) × [y0, y1) that are not the colour.
  [[nodiscard]] int count_unlike(Rgb colour, int x0, int y0, int x1, int y1) const;
  // Pixels that differ from those of another picture of the same size (all of them if it is not).
  [[nodiscard]] long count_unlike_picture(const Picture& other) const;

 private:
  support::ScratchDirectory data_;
  std::unique_ptr<host::Host> host_;
  Picture picture_;
};

}  // namespace render::testing
