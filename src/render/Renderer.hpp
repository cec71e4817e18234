#pragma once
// Draws the player's screens into a picture: the canvas scaled to fit the picture, centred, with
// the rest filled as a letterbox; then the active screen's objects, the survivors' on top and the
// overlay above all.
// It draws only when something visible changed (the player's look revision moved) or the picture
// changed size; otherwise the picture is left as it was, so a platform presents a picture only
// when draw answers true, and then only the rects that `changed` names. After the first picture
// and as long as the size stays, it paints only what changed since the last one, and moves the
// pixels of a scrolled layer instead of painting them again; what it leaves in the picture is,
// pixel for pixel, what painting it whole would.
//
// The picture is the renderer's between calls: it is meant to be the same one each frame, resized
// only when the output's size changes. Not safe to share between threads; the font library must
// outlive the renderer.

#include <cstdint>
#include <optional>
#include <vector>

#include "render/DamagePlanner.hpp"
#include "render/DisplayItem.hpp"
#include "render/Ink.hpp"
#include "render/LayoutCache.hpp"
#include "render/Picture.hpp"
#include "render/PixelRect.hpp"
#include "render/ShapeCache.hpp"
#include "text/FontLibrary.hpp"
#include "text/GlyphCache.hpp"
#include "text/Typesetter.hpp"

namespace player {
class Player;
}

namespace render {

class CanvasMapping;
class Painter;

class Renderer {
 public:
  // The letterbox, a dark neutral that reads as the device's own edge.
  static constexpr Ink letterbox{24, 24, 27, 255};
  // What the canvas shows where no object draws.
  static constexpr Ink backdrop{0, 0, 0, 255};

  // What a picture that changed repaints: only what changed, or all of it (what tests compare
  // the first against).
  enum class Repaint { changed, whole };

  // Who keeps the last picture between draws. By default the picture does, and an output shows
  // the rects `changed` names from it. An output that keeps it itself and can copy pixels within it
  // (a window's pixels on a display server, a page's canvas) is handed the moves instead: the
  // renderer leaves the pixels they would move as they were, so that after a draw only the rects
  // `painted` names hold what the picture shows; the output makes the `shifts` in order, then
  // takes those rects.
  enum class Keeper { picture, output };

  explicit Renderer(text::FontLibrary& fonts, Repaint repaint = Repaint::changed);

  // From the next draw on, which paints whole.
  void keep_pictures_in(Keeper keeper);

  // Whether it drew. A picture of no pixels is never drawn.
  bool draw(const player::Player& player, Picture& out);
  // The picture's pixels are no longer what the last draw left (an output lent new ones): the
  // next draw paints it whole.
  void forget();
  // A still picture needs none of the shapes' coverage kept to paint them again quickly (up to a
  // quarter of a MiB): it is let go, and a shape painted later is worked out again, as the same
  // pixels.
  void let_go_of_kept_shapes() { shapes_.clear(); }
  // The rects of the picture that the last draw that answered true changed (they may overlap): an
  // output that shows the last picture takes only these from the next.
  [[nodiscard]] const std::vector<PixelRect>& changed() const { return changed_; }
  // For an output that keeps the picture: the copies of its own pixels that the last draw that
  // answered true made of it, in order, and then the rects of the picture that it takes.
  [[nodiscard]] const std::vector<DamagePlanner::Shift>& shifts() const { return shifts_; }
  [[nodiscard]] const std::vector<PixelRect>& painted() const { return painted_; }

 private:
  [[nodiscard]] bool up_to_date(const player::Player& player, const Picture& out) const;
  [[nodiscard]] SceneRecord record(const player::Player& player, const CanvasMapping& mapping, const Picture& out,
                                   bool& screens_hidden);
  void paint(const player::Player& player, Painter& painter, const CanvasMapping& mapping, const SceneRecord& scene,
             const PixelRect& area);

  Repaint repaint_;
  Keeper keeper_ = Keeper::picture;
  text::Typesetter typesetter_;
  text::GlyphCache glyphs_;
  ShapeCache shapes_;
  LayoutCache layouts_;
  std::optional<std::uint64_t> drawn_revision_;
  int drawn_width_ = 0;
  int drawn_height_ = 0;
  SceneRecord drawn_;
  std::vector<PixelRect> changed_;
  std::vector<DamagePlanner::Shift> shifts_;
  std::vector<PixelRect> painted_;
};

}  // namespace render
