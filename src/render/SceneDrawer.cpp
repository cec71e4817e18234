/*
 * Paints one screen by walking its object tree depth first, blending boxes, sprites and text
 * straight into the painter. The walk hands each object its parent's world matrix and a clip, and
 * each enabled widget goes by its type to the image, text or label path. The clip set on the
 * painter before an object's widgets is also the one the text visibility test reads back. Focused
 * text fields paint nothing themselves: they leave the id of their text object in a shared list,
 * so a caret appears only if the field is visited before that text.
 */
#include "render/SceneDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "player/Player.hpp"
#include "player/design/Assets.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"
#include "render/SpriteShape.hpp"
#include "text/FontLibrary.hpp"

namespace render {
namespace {

// With b and c both exactly zero the matrix only scales, flips or moves, so a rectangle stays
// aligned to the pixel grid. The test has no tolerance: the slightest turn fails it.
bool upright(const player::Affine& world) { return world.b == 0.0F && world.c == 0.0F; }

// Overflow in one direction is enough. Label styles always overflow vertically, so labels always
// pass the early test in may_show_text.
bool overflows(const text::TextStyle& style) {
  return style.horizontal == text::HorizontalOverflow::overflow || style.vertical == text::VerticalOverflow::overflow;
}

// A label's lines are wrapped at the rect's width and free to run past its height.
text::TextStyle label_style(const player::Label& label, const player::FontAsset* font) {
  return {
      .family = font != nullptr ? font->family : std::string(text::FontLibrary::fallback_family),
      .size = label.font_size(),
      .weight = font != nullptr ? font->weight : text::Weight::regular,
      .alignment = label.alignment(),
      .horizontal = text::HorizontalOverflow::wrap,
      .vertical = text::VerticalOverflow::overflow,
  };
}

}  // namespace

SceneDrawer::SceneDrawer(const player::Player& player, const Tools& tools)
    : player_(player),
      painter_(tools.painter),
      mapping_(tools.mapping),
      layouts_(tools.layouts),
      shapes_(tools.painter, tools.mapping),
      texts_(tools.painter, tools.glyphs) {}

// Roots under one that hides the whole picture (a full-screen panel over the screen) would be
// painted over at once, so the walk starts at the last such root.
void SceneDrawer::draw(const player::Screen& screen) {
  const PixelRect clip = mapping_.content().intersect(painter_.bounds());
  const auto& roots = screen.roots();
  // Searches from the end, since later roots paint over earlier ones. With three roots of which
  // the middle one hides the picture, first goes 3, 2 and stops, and the step back below gives
  // index 1. When none hides it, first reaches 0 and every root is drawn.
  std::size_t first = roots.size();
  while (first > 0 && !hides(*roots[first - 1], clip)) --first;
  if (first > 0) --first;
  for (std::size_t i = first; i < roots.size(); ++i) draw_subtree(*roots[i], player::Affine{}, clip);
}

// True only when the root's own image is certain to cover the clip with opaque pixels: active,
// enabled, alpha 255, a plain rectangle and not turned. Any doubt gives false, which costs extra
// painting but never loses a root that should be seen.
bool SceneDrawer::hides(const player::Object& root, const PixelRect& clip) const {
  if (!root.active_self()) return false;
  const auto* image = root.find<player::Image>();
  if (image == nullptr || !image->enabled() || Ink::from(image->color()).a != 255) return false;
  const player::Sprite* sprite = image->sprite().empty() ? nullptr : player_.assets().sprite(image->sprite());
  const player::Rect local = root.rect().local_rect();
  if (!SpriteShape::of(sprite, {local.width, local.height}).plain_rectangle()) return false;
  // A root has no parent, so its local matrix is already its world matrix, as in draw, which
  // starts from the identity.
  const player::Affine world = root.rect().local_matrix();
  if (!upright(world)) return false;
  const PixelRect covered = mapping_.bounds_of(world, local).rounded();
  return covered.x0 <= clip.x0 && covered.y0 <= clip.y0 && covered.x1 >= clip.x1 && covered.y1 >= clip.y1;
}

void SceneDrawer::draw_subtree(const player::Object& object, const player::Affine& parent_world,
                               const PixelRect& clip) {
  if (!object.active_self()) return;
  const player::Affine world = parent_world.then(object.rect().local_matrix());
  const player::Rect local = object.rect().local_rect();
  // Must be set again for each object, because a sibling's subtree drawn earlier may have left a
  // narrower clip on the painter.
  painter_.set_clip(clip);
  const Place place{world, local};
  for (const auto& widget : object.widgets()) {
    if (widget->enabled()) draw_widget(*widget, place);
  }
  if (object.children().empty()) return;
  // Only the children get the narrowed clip; the object's own widgets were drawn above with the
  // clip it was given.
  const PixelRect inner = object.clips_children() ? clip.intersect(mapping_.bounds_of(world, local).rounded()) : clip;
  if (inner.empty()) return;
  for (const auto& child : object.children()) draw_subtree(*child, world, inner);
}

void SceneDrawer::draw_widget(const player::Widget& widget, const Place& place) {
  if (const auto* image = dynamic_cast<const player::Image*>(&widget)) {
    draw_image(*image, place);
  } else if (const auto* text = dynamic_cast<const player::Text*>(&widget)) {
    draw_text(*text, place);
  } else if (const auto* label = dynamic_cast<const player::Label*>(&widget)) {
    draw_label(*label, place);
  } else if (const auto* field = dynamic_cast<const player::TextField*>(&widget)) {
    note_caret(*field);
  }
}

void SceneDrawer::draw_image(const player::Image& image, const Place& place) {
  const Ink body = Ink::from(image.color());
  if (body.a == 0) return;
  const player::Sprite* sprite = image.sprite().empty() ? nullptr : player_.assets().sprite(image.sprite());
  const SpriteShape shape = SpriteShape::of(sprite, {place.local.width, place.local.height});
  // An upright plain box is blended directly from its bounds; rounded, sprite-shaped or turned
  // images need the shape rasteriser.
  if (shape.plain_rectangle() && upright(place.world)) {
    painter_.blend(mapping_.bounds_of(place.world, place.local), body);
    return;
  }
  const Ink accent = sprite != nullptr ? Ink::from(sprite->accent, image.color()) : body;
  shapes_.draw(place.world, place.local, shape, body, accent);
}

void SceneDrawer::draw_text(const player::Text& text, const Place& place) {
  const Ink ink = Ink::from(text.color());
  if (!text.text().empty() && ink.a > 0 && may_show_text(place, text.style())) {
    const text::TextLayout& layout =
        layouts_.layout(&text, text.text(), text.style(), {place.local.width, place.local.height});
    if (text.marks().empty()) {
      texts_.draw(layout, text_placement(place), ink);
    } else {
      const TextPainter::Marking marking{text.marks(), Ink::from(text.mark_color()), Ink::from(text.mark_background())};
      texts_.draw_marked(layout, text_placement(place), ink, marking);
    }
  }
  // Stands outside the test above, so that an empty focused text still shows its caret.
  if (shows_caret(text)) draw_caret({&text, text.text(), text.style(), ink}, place);
}

void SceneDrawer::draw_label(const player::Label& label, const Place& place) {
  const player::Assets& assets = player_.assets();
  const player::Material* found = assets.material(label.material());
  const player::Material material = found != nullptr ? *found : player::Material{};
  const Ink face = Ink::from(material.face, label.color());
  // The tint is white with the label's alpha, so a label's colour fades its outline without
  // recolouring it.
  const Ink outline_ink = Ink::from(material.outline, {1.0F, 1.0F, 1.0F, label.color().a});
  const bool outlined = material.outline_width > 0.0F && outline_ink.a > 0;
  const text::TextStyle style = label_style(label, assets.font(label.font_asset()));
  // A label with a fully transparent face is still drawn when its outline is visible.
  if (!label.text().empty() && (face.a > 0 || outlined) && may_show_text(place, style)) {
    const text::TextLayout& layout =
        layouts_.layout(&label, label.text(), style, {place.local.width, place.local.height});
    const TextPainter::Placement placement = text_placement(place);
    const std::optional<TextPainter::Outline> outline =
        outlined ? std::optional(TextPainter::Outline{outline_ink, material.outline_width * placement.scale})
                 : std::nullopt;
    texts_.draw(layout, placement, face, outline);
  }
  if (shows_caret(label)) draw_caret({&label, label.text(), style, face}, place);
}

void SceneDrawer::note_caret(const player::TextField& field) {
  if (field.focused() && field.text_object() != player::no_object) carets_.push_back(field.text_object());
}

bool SceneDrawer::shows_caret(const player::Widget& text) const {
  return std::find(carets_.begin(), carets_.end(), text.object().id()) != carets_.end();
}

// A bar as tall as the face's glyphs at the end of the last line shown; an empty text puts it
// where its first character would go.
void SceneDrawer::draw_caret(const Caret& caret, const Place& place) {
  if (caret.ink.a == 0) return;
  // A single space stands in for empty text so that the layout has a line to take the caret's
  // position from.
  const std::string_view shown = caret.text.empty() ? std::string_view(" ") : caret.text;
  const text::TextLayout& layout =
      layouts_.layout(caret.owner, shown, caret.style, {place.local.width, place.local.height});
  if (layout.lines().empty()) return;
  const text::TextLayout::Line& line = layout.lines().back();
  const TextPainter::Placement at = text_placement(place);
  const text::Face::Metrics& metrics = layout.face().metrics();
  // Pixels per font unit. With size 32, scale 1 and 2048 units per em this is 1/64, so an ascender
  // of 1536 rises 24 pixels. The lower bound of 1 prevents a division by zero.
  const float per_unit = layout.size() * at.scale / static_cast<float>(std::max(metrics.units_per_em, 1));
  const float x = std::round(at.origin.x + (line.x + line.width) * at.scale);
  const float baseline = std::round(at.origin.y + line.baseline * at.scale);
  // One sixteenth of the text's pixel size, at least one pixel: size 40 at scale 1 gives 2.5,
  // rounded to 3.
  const float width = std::max(1.0F, std::round(layout.size() * at.scale / 16.0F));
  // Pixel y grows downwards, so subtracting the ascender goes up, and subtracting a negative
  // descender goes below the baseline.
  painter_.blend(PixelBounds{x, baseline - static_cast<float>(metrics.ascender) * per_unit, x + width,
                             baseline - static_cast<float>(metrics.descender) * per_unit},
                 caret.ink);
}

// Texts are set upright at the object's place and scale; only images turn.
TextPainter::Placement SceneDrawer::text_placement(const Place& place) const {
  // The origin is the rect's corner at y plus height, from which line baselines are measured
  // downwards. The square root of the determinant gives one scale for both axes: stretching by 2
  // and 8 gives 4, while a pure turn or a flip leaves it at 1.
  const player::Affine to_pixels = mapping_.pixel_from_canvas().then(place.world);
  const float determinant = place.world.a * place.world.d - place.world.b * place.world.c;
  return {
      .origin = to_pixels.apply({place.local.x, place.local.y + place.local.height}),
      .scale = mapping_.scale() * std::sqrt(std::abs(determinant)),
  };
}

// A text kept to its rect shows nothing when the rect, with a margin for ink past the advances,
// misses the clip; one that may run past its rect is laid out and its lines tried one by one.
bool SceneDrawer::may_show_text(const Place& place, const text::TextStyle& style) const {
  if (overflows(style)) return true;
  // The margin is one font size in pixels: size 20 at a mapping scale of 1.5 widens the bounds by
  // 30. A negative size counts as zero, so it cannot shrink them.
  const float margin = std::max(style.size, 0.0F) * mapping_.scale();
  return !mapping_.bounds_of(place.world, place.local).grown(margin).covering().intersect(painter_.clip()).empty();
}

}  // namespace render
