#pragma once
// Paints the items of a scene record that reach into an area, in their order, each at its
// painter origin and through its clip cut to the area. Every pixel of the area comes out as it
// would in a picture painted whole: nothing an item draws depends on the area.

#include <span>

#include "render/CanvasMapping.hpp"
#include "render/DisplayItem.hpp"
#include "render/Painter.hpp"
#include "render/ShapeCache.hpp"
#include "render/ShapeRasterizer.hpp"
#include "render/TextPainter.hpp"
#include "text/GlyphCache.hpp"

namespace player {
class Player;
}

namespace render {

class ItemPainter {
 public:
  ItemPainter(const player::Player& player, Painter& painter, const CanvasMapping& mapping, text::GlyphCache& glyphs,
              ShapeCache& shapes);

  void paint(std::span<const DisplayItem> items, const PixelRect& area);

 private:
  void paint_image(const DisplayItem& item);
  void paint_text(const DisplayItem& item);
  void paint_label(const DisplayItem& item);
  void paint_caret(const DisplayItem& item, Ink ink);

  const player::Player& player_;
  Painter& painter_;
  ShapeRasterizer shapes_;
  TextPainter texts_;
};

}  // namespace render
