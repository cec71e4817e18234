#include "render/SceneRecorder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "player/Canvas.hpp"
#include "player/Player.hpp"
#include "player/design/Assets.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/ScrollView.hpp"
#include "player/widgets/Scrollbar.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"
#include "render/Digest.hpp"
#include "render/Ink.hpp"
#include "render/Rounding.hpp"
#include "render/SpriteShape.hpp"
#include "text/FontLibrary.hpp"

namespace render {
namespace {

bool upright(const player::Affine& matrix) { return matrix.b == 0.0F && matrix.c == 0.0F; }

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

Digest& add_style(Digest& digest, const text::TextStyle& style) {
  return digest.add(style.family)
      .add(style.size)
      .add(static_cast<std::uint64_t>(style.weight))
      .add(static_cast<std::uint64_t>(style.alignment))
      .add(static_cast<std::uint64_t>(style.horizontal))
      .add(static_cast<std::uint64_t>(style.vertical))
      .add(std::uint64_t{style.align_by_geometry})
      .add(style.line_spacing);
}

// The pixels of an upright shape that it covers whole: those at least a pixel inside its body,
// where the rasteriser's coverage is full.
PixelRect inside_of(const SpriteShape& shape, const DisplayItem& item) {
  const float pixels_per_unit = std::min(std::abs(item.to_pixels.a), std::abs(item.to_pixels.d));
  if (!(pixels_per_unit > 0.0F) || !std::isfinite(pixels_per_unit)) return {};
  const player::Vec2 half = shape.inside_half(1.0F / pixels_per_unit);
  if (!(half.x > 0.0F && half.y > 0.0F)) return {};
  const player::Vec2 centre = item.local.center();
  const player::Rect inside{centre.x - half.x, centre.y - half.y, 2.0F * half.x, 2.0F * half.y};
  return CanvasMapping::bounds_in_pixels(item.to_pixels, inside).inside().moved(item.origin).intersect(item.clip);
}

// Widgets of one object are told apart by their place on it.
constexpr std::uint64_t widget_slots = 64;

}  // namespace

SceneRecorder::SceneRecorder(const player::Player& player, const CanvasMapping& mapping, LayoutCache& layouts,
                             const PixelRect& picture)
    : player_(player), mapping_(mapping), layouts_(layouts), picture_(picture) {}

// Roots under one that hides the whole picture (a full-screen panel over the screen) would be
// painted over at once, so the walk starts at the last such root.
void SceneRecorder::record(const player::Screen& screen) {
  const PixelRect clip = mapping_.content().intersect(picture_);
  const auto& roots = screen.roots();
  std::size_t first = roots.size();
  while (first > 0 && !hides(*roots[first - 1], clip)) --first;
  if (first > 0) --first;
  const Frame base{player::Affine{}, mapping_.pixel_from_canvas(), PixelOffset{}, player::canvas_rect};
  for (std::size_t i = first; i < roots.size(); ++i) visit(*roots[i], base, clip);
}

bool SceneRecorder::hides(const player::Object& root, const PixelRect& clip) const {
  if (!root.active_self()) return false;
  const auto* image = root.find<player::Image>();
  if (image == nullptr || !image->enabled() || Ink::from(image->color()).a != 255) return false;
  const player::Sprite* sprite = image->sprite().empty() ? nullptr : player_.assets().sprite(image->sprite());
  const player::Rect local = root.rect().local_rect();
  if (!SpriteShape::of(sprite, {local.width, local.height}).plain_rectangle()) return false;
  const player::Affine world = root.rect().local_matrix();
  if (!upright(world)) return false;
  return mapping_.bounds_of(world, local).rounded().contains(clip);
}

void SceneRecorder::visit(const player::Object& object, const Frame& parent, const PixelRect& clip) {
  if (!object.active_self()) return;
  const std::size_t layer = record_.layers.size();
  const std::size_t first_item = record_.items.size();
  const Frame frame = frame_of(object, parent, clip);
  const bool starts_layer = record_.layers.size() > layer;
  record_object(object, frame, clip);
  if (!starts_layer) return;
  PixelRect ink;
  for (std::size_t i = first_item; i < record_.items.size(); ++i) ink = ink.unite(record_.items[i].extent());
  record_.layers[layer].ink = ink;
}

void SceneRecorder::record_object(const player::Object& object, const Frame& frame, const PixelRect& clip) {
  const player::Rect& local = frame.rect;
  const Place place{frame, local, clip};
  std::uint64_t slot = 0;
  for (const auto& owned : object.widgets()) {
    const player::Widget& widget = *owned;
    // A scroll view places its content at whole pixels even while it takes no drags.
    if (widget.type() == player::ScrollView::widget_type)
      scroll_contents_.push_back(static_cast<const player::ScrollView&>(widget).content());
    if (widget.type() == player::Scrollbar::widget_type)
      scrollbar_handles_.push_back(static_cast<const player::Scrollbar&>(widget).handle());
    if (widget.enabled()) record_widget(widget, object.id() * widget_slots + slot, place);
    ++slot;
  }
  if (object.children().empty()) return;
  const PixelRect inner =
      object.clips_children()
          ? clip.intersect(CanvasMapping::bounds_in_pixels(frame.to_pixels, local).rounded().moved(frame.origin))
          : clip;
  if (inner.empty()) return;
  for (const auto& child : object.children()) visit(*child, frame, inner);
}

// A scroll view's content starts a layer: the painter's origin moves to the whole pixel nearest
// the content's own, and everything under it is placed from there. A scroll bar's handle stands
// on the whole pixel nearest its place, so that while a long text scrolls it is drawn again only
// when it has moved by a pixel, not at every fraction of one.
SceneRecorder::Frame SceneRecorder::frame_of(const player::Object& object, const Frame& parent, const PixelRect& clip) {
  const player::Affine local = object.rect().local_matrix_in(parent.rect);
  Frame frame{parent.world.then(local), parent.to_pixels.then(local), parent.origin,
              object.rect().local_rect_in(parent.rect)};
  const bool content =
      std::find(scroll_contents_.begin(), scroll_contents_.end(), object.id()) != scroll_contents_.end();
  const bool handle = !content && std::find(scrollbar_handles_.begin(), scrollbar_handles_.end(), object.id()) !=
                                      scrollbar_handles_.end();
  if (!content && !handle) return frame;
  constexpr float far = 1e7F;
  const float x = frame.to_pixels.tx;
  const float y = frame.to_pixels.ty;
  if (!(std::abs(x) < far) || !(std::abs(y) < far)) return frame;
  if (handle) {
    frame.to_pixels.tx = static_cast<float>(rounded(x));
    frame.to_pixels.ty = static_cast<float>(rounded(y));
    return frame;
  }
  frame.origin = parent.origin + PixelOffset{rounded(x), rounded(y)};
  frame.to_pixels.tx = 0.0F;
  frame.to_pixels.ty = 0.0F;
  record_.layers.push_back({object.id(), clip, frame.origin, {}});
  return frame;
}

void SceneRecorder::record_widget(const player::Widget& widget, std::uint64_t key, const Place& place) {
  DisplayItem item;
  item.widget = &widget;
  item.key = key;
  item.to_pixels = place.frame.to_pixels;
  item.local = place.local;
  item.origin = place.frame.origin;
  item.clip = place.clip;
  switch (widget.type()) {
    case player::Widget::Type::image:
      record_image(static_cast<const player::Image&>(widget), item, place);
      break;
    case player::Widget::Type::text:
      record_text(static_cast<const player::Text&>(widget), item, place);
      break;
    case player::Widget::Type::label:
      record_label(static_cast<const player::Label&>(widget), item, place);
      break;
    case player::Widget::Type::text_field: {
      const auto& field = static_cast<const player::TextField&>(widget);
      if (field.focused() && field.text_object() != player::no_object) carets_.push_back(field.text_object());
      break;
    }
    default:
      break;
  }
}

void SceneRecorder::record_image(const player::Image& image, DisplayItem item, const Place& place) {
  if (Ink::from(image.color()).a == 0) return;
  const PixelBounds bounds = CanvasMapping::bounds_in_pixels(item.to_pixels, item.local);
  // Shapes other than upright boxes blend a pixel beyond their edge. An image whose widest reach
  // misses the clip (on a panel moved away) is let go before its sprite is looked up.
  item.reach = bounds.grown(1.0F).covering().moved(item.origin);
  if (item.extent().empty()) return;
  const player::Sprite* sprite = image.sprite().empty() ? nullptr : player_.assets().sprite(image.sprite());
  const SpriteShape shape = SpriteShape::of(sprite, {place.local.width, place.local.height});
  const bool standing = upright(item.to_pixels);
  const bool plain = shape.plain_rectangle() && standing;
  if (plain) item.reach = bounds.covering().moved(item.origin);
  if (item.extent().empty()) return;
  if (plain) {
    item.solid = bounds.inside().moved(item.origin).intersect(item.clip);
  } else if (standing) {
    item.solid = inside_of(shape, item);
  }
  if (Ink::from(image.color()).a == 255) item.cover = item.solid;
  item.kind = DisplayItem::Kind::image;
  item.look =
      Digest{}.add(std::uint64_t{0}).add(image.color()).add(image.sprite()).add(item.to_pixels).add(item.local).value();
  record_.items.push_back(item);
}

void SceneRecorder::record_text(const player::Text& text, DisplayItem item, const Place& place) {
  const Ink ink = Ink::from(text.color());
  item.kind = DisplayItem::Kind::text;
  item.shows_text = !text.text().empty() && ink.a > 0 && may_show_text(item, text.style());
  item.caret = ink.a > 0 && shows_caret(text);
  if (!item.shows_text && !item.caret) return;
  if (!place_text(item, {text.text(), text.style(), 0.0F}, place)) return;
  Digest look;
  look.add(std::uint64_t{1}).add(text.text()).add(text.color()).add(std::uint64_t{item.caret});
  add_style(look, text.style());
  for (const player::Text::Mark& mark : text.marks()) look.add(std::uint64_t{mark.begin}).add(std::uint64_t{mark.end});
  if (!text.marks().empty()) look.add(text.mark_color()).add(text.mark_background());
  keep_text(item, look);
}

void SceneRecorder::record_label(const player::Label& label, DisplayItem item, const Place& place) {
  const player::Assets& assets = player_.assets();
  const player::Material* found = assets.material(label.material());
  const player::Material material = found != nullptr ? *found : player::Material{};
  const Ink face = Ink::from(material.face, label.color());
  const Ink outline_ink = Ink::from(material.outline, {1.0F, 1.0F, 1.0F, label.color().a});
  const bool outlined = material.outline_width > 0.0F && outline_ink.a > 0;
  const text::TextStyle style = label_style(label, assets.font(label.font_asset()));
  item.kind = DisplayItem::Kind::label;
  item.shows_text = !label.text().empty() && (face.a > 0 || outlined) && may_show_text(item, style);
  item.caret = face.a > 0 && shows_caret(label);
  if (!item.shows_text && !item.caret) return;
  const float outline = outlined ? material.outline_width : 0.0F;
  if (!place_text(item, {label.text(), style, outline}, place)) return;
  Digest look;
  look.add(std::uint64_t{2}).add(label.text()).add(label.color()).add(label.material()).add(std::uint64_t{item.caret});
  add_style(look, style);
  keep_text(item, look);
}

// Texts are set upright at the object's place and scale; only images turn. The reach is that of
// every line: across, its advances (where marks' bands and the caret go) and its glyphs'
// outlines, with room for a glyph's pixel grid, an outline and the caret's width; up and down,
// room for the tallest marks and an outline.
bool SceneRecorder::place_text(DisplayItem& item, const Shown& shown, const Place& place) {
  const player::Affine& world = place.frame.world;
  const float determinant = world.a * world.d - world.b * world.c;
  item.placement = {
      .origin = item.to_pixels.apply({item.local.x, item.local.y + item.local.height}),
      .scale = mapping_.scale() * std::sqrt(std::abs(determinant)),
  };
  const std::string_view laid = shown.text.empty() ? std::string_view(" ") : shown.text;
  item.layout = &layouts_.layout(item.widget, laid, shown.style, {item.local.width, item.local.height});
  const text::TextLayout& layout = *item.layout;
  const TextPainter::Placement& at = item.placement;
  const float em = std::abs(layout.size() * at.scale);
  const text::Face::Metrics& metrics = layout.face().metrics();
  const float per_unit = em / static_cast<float>(std::max(metrics.units_per_em, 1));
  const float spare = shown.outline * at.scale + 2.0F;
  const float caret = item.caret ? em / 16.0F + 1.0F : 0.0F;
  const float above = static_cast<float>(std::abs(metrics.ascender)) * per_unit * 1.5F + spare;
  const float below = static_cast<float>(std::abs(metrics.descender)) * per_unit * 1.5F + spare;
  PixelRect reach;
  for (const text::TextLayout::Line& line : layout.lines()) {
    const float left = at.origin.x + std::min(line.x, line.ink_left) * at.scale;
    const float right = at.origin.x + std::max(line.x + line.width, line.ink_right) * at.scale;
    const float baseline = at.origin.y + line.baseline * at.scale;
    const PixelBounds box{left - spare, baseline - above, right + spare + caret, baseline + below};
    reach = reach.unite(box.covering());
  }
  item.reach = reach.moved(item.origin);
  return !item.extent().empty();
}

void SceneRecorder::keep_text(DisplayItem& item, const Digest& look) {
  item.look = Digest{}.add(look.value()).add(item.to_pixels).add(item.local).add(item.placement.scale).value();
  record_.items.push_back(item);
}

bool SceneRecorder::shows_caret(const player::Widget& text) const {
  return std::find(carets_.begin(), carets_.end(), text.object().id()) != carets_.end();
}

// A text kept to its rect shows nothing when the rect, with a margin for ink past the advances,
// misses the clip; one that may run past its rect is laid out and its lines tried one by one.
bool SceneRecorder::may_show_text(const DisplayItem& item, const text::TextStyle& style) const {
  if (overflows(style)) return true;
  const float margin = std::max(style.size, 0.0F) * mapping_.scale();
  const PixelBounds bounds = CanvasMapping::bounds_in_pixels(item.to_pixels, item.local).grown(margin);
  return !bounds.covering().moved(item.origin).intersect(item.clip).empty();
}

}  // namespace render
