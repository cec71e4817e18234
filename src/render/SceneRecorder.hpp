#pragma once
// One picture's walk over the player's objects, which records what each visible widget will
// paint: each subtree in tree order, parents before children, skipping inactive objects with
// everything under them and disabled widgets. An object that clips its children narrows the clip
// for all its descendants. A scroll view's content is placed at a whole-pixel origin, so that
// scrolling moves its pixels by whole pixels and nothing else about them changes.

#include <string_view>
#include <vector>

#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"
#include "render/CanvasMapping.hpp"
#include "render/DisplayItem.hpp"
#include "render/LayoutCache.hpp"
#include "render/PixelRect.hpp"

namespace player {
class Image;
class Label;
class Object;
class Player;
class Screen;
class Text;
class TextField;
class Widget;
}  // namespace player

namespace text {
struct TextStyle;
}

namespace render {

class Digest;

class SceneRecorder {
 public:
  SceneRecorder(const player::Player& player, const CanvasMapping& mapping, LayoutCache& layouts,
                const PixelRect& picture);

  void record(const player::Screen& screen);
  [[nodiscard]] SceneRecord take() { return std::move(record_); }

 private:
  // Where an object is: its world matrix (for the scale of its texts), the matrix into the
  // painter's pixels, the painter's origin and the object's rect in its own space (for its
  // children's, which are laid out in it).
  struct Frame {
    player::Affine world;
    player::Affine to_pixels;
    PixelOffset origin;
    player::Rect rect;
  };
  struct Place {
    const Frame& frame;
    const player::Rect& local;
    const PixelRect& clip;
  };

  [[nodiscard]] bool hides(const player::Object& root, const PixelRect& clip) const;
  void visit(const player::Object& object, const Frame& parent, const PixelRect& clip);
  void record_object(const player::Object& object, const Frame& frame, const PixelRect& clip);
  [[nodiscard]] Frame frame_of(const player::Object& object, const Frame& parent, const PixelRect& clip);
  void record_widget(const player::Widget& widget, std::uint64_t key, const Place& place);
  void record_image(const player::Image& image, DisplayItem item, const Place& place);
  void record_text(const player::Text& text, DisplayItem item, const Place& place);
  void record_label(const player::Label& label, DisplayItem item, const Place& place);
  // Lays out what a text item shows and finds its reach: whether it shows anything in its clip.
  struct Shown {
    std::string_view text;
    const text::TextStyle& style;
    float outline;  // pixels
  };
  bool place_text(DisplayItem& item, const Shown& shown, const Place& place);
  // Keeps a placed text item, its look the digest of what else decides its pixels.
  void keep_text(DisplayItem& item, const Digest& look);
  [[nodiscard]] bool shows_caret(const player::Widget& text) const;
  [[nodiscard]] bool may_show_text(const DisplayItem& item, const text::TextStyle& style) const;

  const player::Player& player_;
  const CanvasMapping& mapping_;
  LayoutCache& layouts_;
  PixelRect picture_;
  SceneRecord record_;
  // Text objects of focused text fields, met before them in tree order, which show a caret.
  std::vector<player::ObjectId> carets_;
  // Contents of the scroll views met so far.
  std::vector<player::ObjectId> scroll_contents_;
  std::vector<player::ObjectId> scrollbar_handles_;
};

}  // namespace render
