/*
 * Shows a shared text on a card over the picture, with buttons to copy it and to close, and
 * scrolls a text too long for its box. show() resets the state, handle() turns pointer, wheel and
 * back key input into scrolling, copying or closing, and draw() paints the result. The two meet in
 * layout_ and scroll_limit_: draw() measures the text and sets both, and handle() tests input
 * against what was last set. Positions are in canvas units with y growing upwards.
 */
#include "platform/emulated/SharePanel.hpp"

#include <algorithm>
#include <cmath>

#include "player/design/Assets.hpp"
#include "player/services/Clipboard.hpp"
#include "render/CanvasMapping.hpp"
#include "render/Ink.hpp"
#include "render/Painter.hpp"
#include "render/ShapeRasterizer.hpp"
#include "render/SpriteShape.hpp"
#include "render/TextPainter.hpp"
#include "text/FontLibrary.hpp"
#include "text/GlyphCache.hpp"
#include "text/Typesetter.hpp"

namespace platform {
namespace {

using player::Rect;
using player::Vec2;
using render::Ink;

constexpr Ink scrim{0, 0, 0, 150};
constexpr Ink card_ink{255, 255, 255, 255};
constexpr Ink title_ink{23, 58, 70, 255};
constexpr Ink text_ink{42, 38, 20, 255};
constexpr Ink rule_ink{23, 58, 70, 60};
constexpr Ink copy_ink{255, 235, 53, 255};
constexpr Ink close_ink{23, 58, 70, 255};
constexpr Ink thumb_ink{23, 58, 70, 110};
// In canvas units. A pointer that has moved exactly this far still counts as a tap.
constexpr float drag_threshold = 10.0F;

text::TextStyle style(const char* family, float size, text::Weight weight, text::Alignment alignment) {
  text::TextStyle s;
  s.family = family;
  s.size = size;
  s.weight = weight;
  s.alignment = alignment;
  return s;
}

const text::TextStyle title_style = style("dejavu-sans", 42.0F, text::Weight::bold, text::Alignment::middle_center);
const text::TextStyle button_style = style("dejavu-sans", 34.0F, text::Weight::bold, text::Alignment::middle_center);
// The layout may run on below the box, which scrolling needs: Canvas::text() cuts what lies
// outside it.
const text::TextStyle body_style = [] {
  text::TextStyle s = style("arial", 32.0F, text::Weight::regular, text::Alignment::upper_left);
  s.vertical = text::VerticalOverflow::overflow;
  return s;
}();

}  // namespace

// What drawing needs, made at the first picture: the fonts live in the host, which is built after
// the panel.
struct SharePanel::Tools {
  explicit Tools(text::FontLibrary& fonts) : typesetter(fonts) {}
  text::Typesetter typesetter;
  text::GlyphCache glyphs;
};

// Stacks the card from the bottom up, centred on y = 720. Where the limits allow a text height of
// 400, the card is 700 high and starts at 370; the buttons span 410 to 510, the text 550 to 950
// and the title 980 to 1040, 30 below the card's top at 1070.
SharePanel::Layout SharePanel::Layout::for_text_height(float height) {
  const float text_height = std::clamp(height, least_text_height, most_text_height);
  constexpr float frame = 300.0F;  // title, rules, buttons and margins around the text
  // The frame is 180 below the text and 120 above it (30 + 60 + 30). A change to the offsets below
  // must keep this sum.
  const float card_height = text_height + frame;
  Layout layout;
  layout.card = {40.0F, 720.0F - card_height * 0.5F, 720.0F, card_height};
  layout.text = {80.0F, layout.card.y + 180.0F, 640.0F, text_height};
  layout.title = {80.0F, layout.text.y + text_height + 30.0F, 640.0F, 60.0F};
  layout.copy_button = {80.0F, layout.card.y + 40.0F, 300.0F, 100.0F};
  layout.close_button = {420.0F, layout.card.y + 40.0F, 300.0F, 100.0F};
  return layout;
}

SharePanel::SharePanel(player::Clipboard& clipboard) : clipboard_(clipboard) {}

SharePanel::~SharePanel() = default;

void SharePanel::show(const platform::SharedText& shared) {
  text_ = shared.text;
  shown_ = true;
  scroll_ = 0.0F;
  // Until draw() has measured the text nothing can scroll, and presses are tested against the
  // tallest card.
  scroll_limit_ = 0.0F;
  layout_ = Layout::for_text_height(most_text_height);
  copied_ = Copy::not_yet;
  // A pointer already down when the panel opens is forgotten, so its release does not press a
  // button or close the card.
  pressed_at_.reset();
  dragged_to_.reset();
  changed();
}

void SharePanel::close() {
  if (!shown_) return;
  shown_ = false;
  pressed_at_.reset();
  dragged_to_.reset();
  changed();
}

const char* SharePanel::copy_label() const {
  return copied_ == Copy::done ? "Copiado" : copied_ == Copy::refused ? "Não copiado" : "Copiar";
}

// The label tells the outcome until the next copy or show().
void SharePanel::copy() {
  copied_ = clipboard_.set_text(text_) ? Copy::done : Copy::refused;
  changed();
}

void SharePanel::handle(const player::FrameInput& input) {
  if (!shown_) return;
  if (input.back_key) {
    close();
    return;
  }
  for (const player::PointerEvent& event : input.pointer) {
    switch (event.kind) {
      case player::PointerEvent::Kind::press:
        press(event.position);
        break;
      case player::PointerEvent::Kind::move:
        move(event.position);
        break;
      case player::PointerEvent::Kind::release:
        release(event.position);
        break;
    }
    // A release may have closed the panel; the rest of the frame's events and the wheel are then
    // dropped.
    if (!shown_) return;
  }
  if (input.wheel != 0.0F) scroll_by(-input.wheel * wheel_step);
}

void SharePanel::press(Vec2 at) {
  pressed_at_ = at;
  dragged_to_.reset();
}

// Only a press that began in the text can become a drag. One that began on a button may wander and
// still count, if it is released on the same button.
void SharePanel::move(Vec2 at) {
  if (!pressed_at_ || !layout_.text.contains(*pressed_at_)) return;
  if (!dragged_to_) {
    if (std::hypot(at.x - pressed_at_->x, at.y - pressed_at_->y) <= drag_threshold) return;
    // Starting from the press and not from here, the first step makes up for the threshold: a
    // press at y 500 moved to 515 scrolls by 15, and a further move to 520 by 5.
    dragged_to_ = *pressed_at_;
  }
  // The text follows the finger: dragging up shows what comes further down.
  scroll_by(at.y - dragged_to_->y);
  dragged_to_ = at;
}

void SharePanel::release(Vec2 at) {
  // The release's own position counts as a last move, so a jump from press to release with no move
  // between them still scrolls and is not taken for a tap.
  move(at);
  const std::optional<Vec2> from = pressed_at_;
  const bool dragged = dragged_to_.has_value();
  pressed_at_.reset();
  dragged_to_.reset();
  // A release without a known press, or one that ends a drag, presses nothing.
  if (!from || dragged) return;
  if (layout_.copy_button.contains(*from) && layout_.copy_button.contains(at)) {
    copy();
  } else if (layout_.close_button.contains(*from) && layout_.close_button.contains(at)) {
    close();
  } else if (!layout_.card.contains(*from) && !layout_.card.contains(at)) {
    close();
  }
}

// `distance` is positive towards the end of the text. A scroll against either end changes nothing
// and so asks for no new picture.
void SharePanel::scroll_by(float distance) {
  const float next = std::clamp(scroll_ + distance, 0.0F, scroll_limit_);
  if (next == scroll_) return;
  scroll_ = next;
  changed();
}

namespace {

// Draws shapes and texts placed in canvas units into the picture.
class Canvas {
 public:
  Canvas(render::Picture& picture, text::Typesetter& typesetter, text::GlyphCache& glyphs)
      : mapping_(picture.width, picture.height),
        painter_(picture),
        shapes_(painter_, mapping_),
        texts_(painter_, glyphs),
        typesetter_(typesetter) {}

  void dim() { painter_.blend(painter_.bounds(), scrim); }

  void rounded(const Rect& box, float radius, Ink ink) {
    const player::Sprite sprite{"rounded_box", radius, {}};
    shapes_.draw({}, box, render::SpriteShape::of(&sprite, {box.width, box.height}), ink, ink);
  }

  void fill(const Rect& box, Ink ink) { painter_.blend(mapping_.bounds_of({}, box), ink); }

  // The text in the box, moved up by `scroll`, and cut to the box.
  void text(std::string_view shown, const text::TextStyle& style, const Rect& box, Ink ink, float scroll = 0.0F) {
    const render::PixelRect clip = painter_.clip();
    // Intersected with the clip in force, so the text can't be drawn outside either; the old clip
    // is put back at the end.
    painter_.set_clip(mapping_.bounds_of({}, box).covering().intersect(clip));
    const text::TextLayout layout = typesetter_.layout(shown, style, box.width, box.height);
    // The box's top edge is y + height, and adding the scroll lifts the text's start above it,
    // where the clip hides it.
    const Vec2 top_left = mapping_.pixel_from_canvas().apply({box.x, box.y + box.height + scroll});
    texts_.draw(layout, {top_left, mapping_.scale()}, ink);
    painter_.set_clip(clip);
  }

 private:
  // The order of these members matters: shapes_ and texts_ are built from mapping_ and painter_,
  // which must be initialised first.
  render::CanvasMapping mapping_;
  render::Painter painter_;
  render::ShapeRasterizer shapes_;
  render::TextPainter texts_;
  text::Typesetter& typesetter_;
};

}  // namespace

void SharePanel::draw(render::Picture& picture, text::FontLibrary& fonts) {
  if (!shown_ || picture.width == 0) return;
  // Made once, from the first call's fonts, and kept so that glyphs stay cached from one picture
  // to the next; a later call's `fonts` is not used.
  if (!tools_) tools_ = std::make_unique<Tools>(fonts);
  // The width is the same in every layout, so the height measured here holds for the layout made
  // from it.
  const float text_height = tools_->typesetter.preferred_height(text_, body_style, layout_.text.width);
  layout_ = Layout::for_text_height(text_height);
  const player::Rect& box = layout_.text;
  // Zero when the whole text fits. A text of 900 in a box of 600 can scroll by 300.
  scroll_limit_ = std::max(0.0F, text_height - box.height);
  scroll_ = std::min(scroll_, scroll_limit_);

  Canvas canvas(picture, tools_->typesetter, tools_->glyphs);
  canvas.dim();
  canvas.rounded(layout_.card, 0.05F, card_ink);
  canvas.text("Compartilhar", title_style, layout_.title, title_ink);
  canvas.fill({box.x, box.y + box.height + 12.0F, box.width, 2.0F}, rule_ink);
  canvas.text(text_, body_style, box, text_ink, scroll_);
  canvas.fill({box.x, box.y - 14.0F, box.width, 2.0F}, rule_ink);
  if (scroll_limit_ > 0.0F) {
    // The thumb takes the share of the box that the box takes of the text, but at least 60: with a
    // box of 600 and a text of 900 it is 600 * 600 / 900 = 400 high.
    const float thumb = std::max(60.0F, box.height * box.height / (scroll_limit_ + box.height));
    // The thumb's top edge falls by the room left over as the text scrolls: at the full 300 of
    // that example it lies 200 down, so the thumb's foot meets the box's.
    const float top = box.y + box.height - (box.height - thumb) * (scroll_ / scroll_limit_);
    canvas.rounded({box.x + box.width + 12.0F, top - thumb, 8.0F, thumb}, 0.5F, thumb_ink);
  }
  canvas.rounded(layout_.copy_button, 0.22F, copy_ink);
  canvas.text(copy_label(), button_style, layout_.copy_button, text_ink);
  canvas.rounded(layout_.close_button, 0.22F, close_ink);
  canvas.text("Fechar", button_style, layout_.close_button, card_ink);
}

}  // namespace platform
