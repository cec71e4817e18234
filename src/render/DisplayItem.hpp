#pragma once
// One widget as a picture shows it: what the scene recorder found and the item painter draws.
// Its place is given in the pixels of a painter set at a whole-pixel origin of the picture; its
// look is a digest of everything else its pixels depend on. An item of the next picture with the
// same key, look and place paints the same pixels, moved by the difference of the origins.

#include <cstdint>
#include <vector>

#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"
#include "render/PixelRect.hpp"
#include "render/TextPainter.hpp"
#include "text/TextLayout.hpp"

namespace player {
class Widget;
}

namespace render {

struct DisplayItem {
  enum class Kind { image, text, label };

  // Only for the picture it was recorded for: the scene may have changed by the next.
  const player::Widget* widget = nullptr;
  const text::TextLayout* layout = nullptr;  // texts: the text's, or a blank's for a caret alone
  Kind kind = Kind::image;
  std::uint64_t key = 0;     // the object and the widget's place among its widgets
  std::uint64_t look = 0;    // a digest of everything but the origin that decides the pixels
  player::Affine to_pixels;  // the object's space into the painter's pixels
  player::Rect local;
  TextPainter::Placement placement{};
  bool shows_text = false;
  bool caret = false;
  PixelOffset origin;  // of the painter, in the picture
  PixelRect clip;      // in the picture
  PixelRect reach;     // in the picture: every pixel the item may change, before the clip
  PixelRect solid;     // in the picture, within the clip: pixels that all take one colour from it
  PixelRect cover;     // the same where that colour is opaque: nothing painted before shows there

  [[nodiscard]] PixelRect extent() const { return reach.intersect(clip); }
};

// A scroll view's content, drawn at a whole-pixel origin of its own, and the clip it is seen
// through.
struct ScrollLayer {
  player::ObjectId content = player::no_object;
  PixelRect clip;
  PixelOffset origin;
  PixelRect ink;  // in the picture: what the extents of the items under the content cover
};

struct SceneRecord {
  std::vector<DisplayItem> items;  // in the order they are painted
  std::vector<ScrollLayer> layers;
};

}  // namespace render
