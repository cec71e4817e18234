/*
 * Turns recorded items into pixels. The paint loop sets the painter's origin and clip for an item,
 * then hands it to the method for its kind. That method takes geometry and layout from the record,
 * but colours, sprite and material from the widget and the player's assets, so a record must be
 * painted while its widgets still stand as recorded. Images end in a plain blend or the shape
 * rasterizer; texts and labels go to the text painter, with the caret last.
 */
#include "render/ItemPainter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "player/Player.hpp"
#include "player/design/Assets.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/Text.hpp"
#include "render/SpriteShape.hpp"

namespace render {
namespace {

bool upright(const player::Affine& matrix) { return matrix.b == 0.0F && matrix.c == 0.0F; }

}  // namespace

ItemPainter::ItemPainter(const player::Player& player, Painter& painter, const CanvasMapping& mapping,
                         text::GlyphCache& glyphs, ShapeCache& shapes)
    : player_(player), painter_(painter), shapes_(painter, mapping, shapes), texts_(painter, glyphs) {}

void ItemPainter::paint(std::span<const DisplayItem> items, const PixelRect& area) {
  for (const DisplayItem& item : items) {
    if (item.extent().intersect(area).empty()) continue;
    // Set anew for each item, as origins and clips differ. Cutting the clip to the area keeps a
    // translucent item from being blended a second time over pixels outside it.
    painter_.place(item.origin, item.clip.intersect(area));
    switch (item.kind) {
      case DisplayItem::Kind::image:
        paint_image(item);
        break;
      case DisplayItem::Kind::text:
        paint_text(item);
        break;
      case DisplayItem::Kind::label:
        paint_label(item);
        break;
    }
  }
}

void ItemPainter::paint_image(const DisplayItem& item) {
  // The kind alone vouches for the widget's type: with a wrong one this unchecked cast would be
  // undefined behaviour.
  const auto& image = static_cast<const player::Image&>(*item.widget);
  const Ink body = Ink::from(image.color());
  const player::Sprite* sprite = image.sprite().empty() ? nullptr : player_.assets().sprite(image.sprite());
  const SpriteShape shape = SpriteShape::of(sprite, {item.local.width, item.local.height});
  if (shape.plain_rectangle() && upright(item.to_pixels)) {
    painter_.blend(CanvasMapping::bounds_in_pixels(item.to_pixels, item.local), body);
    return;
  }
  const Ink accent = sprite != nullptr ? Ink::from(sprite->accent, image.color()) : body;
  shapes_.draw_in_pixels(item.to_pixels, item.local, shape, body, accent);
}

void ItemPainter::paint_text(const DisplayItem& item) {
  const auto& text = static_cast<const player::Text&>(*item.widget);
  const Ink ink = Ink::from(text.color());
  if (item.shows_text) {
    if (text.marks().empty()) {
      texts_.draw(*item.layout, item.placement, ink);
    } else {
      const TextPainter::Marking marking{text.marks(), Ink::from(text.mark_color()), Ink::from(text.mark_background())};
      texts_.draw_marked(*item.layout, item.placement, ink, marking);
    }
  }
  if (item.caret) paint_caret(item, ink);
}

void ItemPainter::paint_label(const DisplayItem& item) {
  const auto& label = static_cast<const player::Label&>(*item.widget);
  const player::Material* found = player_.assets().material(label.material());
  const player::Material material = found != nullptr ? *found : player::Material{};
  const Ink face = Ink::from(material.face, label.color());
  // A white tint leaves the outline its own colour and lets only the label's alpha through: an
  // opaque outline on a label of alpha 0.2 gets 51 of 255, so both fade together.
  const Ink outline_ink = Ink::from(material.outline, {1.0F, 1.0F, 1.0F, label.color().a});
  const bool outlined = material.outline_width > 0.0F && outline_ink.a > 0;
  if (item.shows_text) {
    const std::optional<TextPainter::Outline> outline =
        outlined ? std::optional(TextPainter::Outline{outline_ink, material.outline_width * item.placement.scale})
                 : std::nullopt;
    texts_.draw(*item.layout, item.placement, face, outline);
  }
  if (item.caret) paint_caret(item, face);
}

// A bar as tall as the face's glyphs at the end of the last line shown; an empty text puts it
// where its first character would go.
void ItemPainter::paint_caret(const DisplayItem& item, Ink ink) {
  const text::TextLayout& layout = *item.layout;
  if (layout.lines().empty()) return;
  const text::TextLayout::Line& line = layout.lines().back();
  const TextPainter::Placement& at = item.placement;
  const text::Face::Metrics& metrics = layout.face().metrics();
  // Pixels per font unit: size 40 at scale 2 with 1000 units to the em gives 0.08, so an ascender
  // of 800 reaches 64 pixels above the baseline. The floor of 1 prevents a division by zero.
  const float per_unit = layout.size() * at.scale / static_cast<float>(std::max(metrics.units_per_em, 1));
  const float x = std::round(at.origin.x + (line.x + line.width) * at.scale);
  const float baseline = std::round(at.origin.y + line.baseline * at.scale);
  // Size 40 at scale 2 gives a bar of 80 / 16 = 5 pixels. Whole x and width keep its sides sharp,
  // and small text still gets 1 pixel.
  const float width = std::max(1.0F, std::round(layout.size() * at.scale / 16.0F));
  painter_.blend(PixelBounds{x, baseline - static_cast<float>(metrics.ascender) * per_unit, x + width,
                             baseline - static_cast<float>(metrics.descender) * per_unit},
                 ink);
}

}  // namespace render
