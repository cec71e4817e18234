#pragma once
// Works out, from the records of the last picture and of the next, the least the renderer must
// do to turn the one into the other: scroll layers whose pixels it may move as they are, and the
// areas it must paint again. Moving and then painting gives exactly the picture a whole repaint
// would give:
//  - an item whose key, look and place are unchanged paints what it painted, so its pixels stand;
//  - inside a moved area (the part of a layer's clip that its items cover) a pixel takes the one it
//    had `by` before; an item of the layer that moved with it by just that much and lies inside
//    the area in both pictures, and one that paints the same colour over the whole area (the
//    viewport's background, the backdrop), leave that moved pixel true;
//  - every other item that changed, came, went, changed its order or lies over a moved area has
//    its old pixels (where they were and where a move took them) and its new ones painted again,
//    and so has the strip that a move brought into view;
//  - but an item that stays as it was over a moved area (a label over the column) and covers a
//    part of it in one opaque colour keeps that part out of the move, when nothing over it moves:
//    its pixels there stand, and only the rest of what it and what lies over it show is painted.

#include <vector>

#include "render/DisplayItem.hpp"
#include "render/PixelRect.hpp"

namespace render {

class DamagePlanner {
 public:
  struct Move {
    PixelRect area;  // the part of the layer's clip that its items cover
    PixelOffset by;
    std::vector<PixelRect> kept;  // inside the area, left as they are
  };
  struct Plan {
    std::vector<Move> moves;         // first, in this order
    std::vector<PixelRect> repaint;  // then; they may overlap
  };
  // A copy of pixels within a picture: `to` takes the pixels `by` before it, those of
  // to.moved(-by), as they were before the copy.
  struct Shift {
    PixelRect to;
    PixelOffset by;
  };

  static Plan plan(const SceneRecord& before, const SceneRecord& now, const PixelRect& picture);
  // A move as copies of whole rects, which the painter makes in the picture, or an output that
  // keeps the picture itself in its own: made one after the other, in this order, they leave every
  // pixel as the move does, the kept parts untouched.
  static std::vector<Shift> shifts(const Move& move, const PixelRect& picture);
};

}  // namespace render
