#pragma once
// One picture's walk over the player's objects: each subtree in tree order, parents before
// children, skipping inactive objects with everything under them and disabled widgets. An
// object that clips its children narrows the clip for all its descendants. Objects whose bounds
// miss the clip cost a bounds test and nothing more.

#include <string_view>
#include <vector>

#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"
#include "render/CanvasMapping.hpp"
#include "render/LayoutCache.hpp"
#include "render/Painter.hpp"
#include "render/PixelRect.hpp"
#include "render/ShapeRasterizer.hpp"
#include "render/TextPainter.hpp"
#include "text/GlyphCache.hpp"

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

namespace render {

class SceneDrawer {
 public:
  struct Tools {
    Painter& painter;
    const CanvasMapping& mapping;
    LayoutCache& layouts;
    text::GlyphCache& glyphs;
  };

  SceneDrawer(const player::Player& player, const Tools& tools);

  void draw(const player::Screen& screen);

 private:
  // Where a widget is drawn: its object's world matrix and rect in its own space.
  struct Place {
    const player::Affine& world;
    const player::Rect& local;
  };

  [[nodiscard]] bool hides(const player::Object& root, const PixelRect& clip) const;
  void draw_subtree(const player::Object& object, const player::Affine& parent_world, const PixelRect& clip);
  void draw_widget(const player::Widget& widget, const Place& place);
  void draw_image(const player::Image& image, const Place& place);
  void draw_text(const player::Text& text, const Place& place);
  void draw_label(const player::Label& label, const Place& place);
  // What a caret needs of the text it follows.
  struct Caret {
    const player::Widget* owner;
    std::string_view text;
    const text::TextStyle& style;
    Ink ink;
  };
  void draw_caret(const Caret& caret, const Place& place);
  void note_caret(const player::TextField& field);
  [[nodiscard]] bool shows_caret(const player::Widget& text) const;
  [[nodiscard]] TextPainter::Placement text_placement(const Place& place) const;
  [[nodiscard]] bool may_show_text(const Place& place, const text::TextStyle& style) const;

  const player::Player& player_;
  Painter& painter_;
  const CanvasMapping& mapping_;
  LayoutCache& layouts_;
  ShapeRasterizer shapes_;
  TextPainter texts_;
  // Text objects of focused text fields, met before them in tree order, which show a caret.
  std::vector<player::ObjectId> carets_;
};

}  // namespace render
