/*
 * Draws the share sheet as a tree of overlay objects and keeps only the ids of its root and its
 * copy label, looking both up in the player when they are needed. show() closes an earlier sheet,
 * stores the text, picks a look and has build() make the scrim, card and buttons, with
 * build_text() adding the scrolling view. The buttons' listeners call back into close() and
 * copy(), so the sheet has to outlive its objects; the destructor closes it for that reason. The
 * sprites of add_sprites() must be in the design library before a sheet is shown.
 */
#include "host/ShareSheet.hpp"

#include <algorithm>

#include "player/Canvas.hpp"
#include "player/OverlayParts.hpp"
#include "player/Player.hpp"
#include "player/TextMetrics.hpp"
#include "player/design/DesignLibrary.hpp"
#include "player/scene/Object.hpp"
#include "player/services/Clipboard.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace host {
namespace {

using player::Color;
using player::Placing;
using player::Vec2;

// For boxes that only place, clip or hold other parts and show no colour of their own.
constexpr Color clear{0.0F, 0.0F, 0.0F, 0.0F};
constexpr const char* card_sprite = "share sheet card";
constexpr const char* button_sprite = "share sheet button";
constexpr const char* thumb_sprite = "share sheet thumb";

constexpr Color rgba(int red, int green, int blue, int alpha = 255) {
  // Channels go from 0..255 to 0..1: an alpha of 150 becomes about 0.59.
  return {static_cast<float>(red) / 255.0F, static_cast<float>(green) / 255.0F, static_cast<float>(blue) / 255.0F,
          static_cast<float>(alpha) / 255.0F};
}

// The card's parts, from its lower left corner: the buttons at the bottom, the text above them,
// then the title. Title, rules, buttons and margins take this much height besides the text.
constexpr float card_frame = 300.0F;
// The widths have to add up: 40 + 640 + 40 for the text, and 40 + 300 + 40 + 300 + 40 for the two
// buttons, both 720.
constexpr float card_width = 720.0F;
constexpr float inset = 40.0F;
// The buttons end at 140 and the lower rule lies at 166, so the text starts clear of both. With
// the 120 kept above the text this makes up card_frame.
constexpr float text_bottom = 180.0F;
constexpr float text_width = 640.0F;
constexpr Vec2 button_size{300.0F, 100.0F};
constexpr float bar_width = 8.0F;

// Placed by the lower left corner in the parent's lower left corner.
Placing from_corner(Vec2 position, Vec2 size) { return {{0.0F, 0.0F}, {0.0F, 0.0F}, {0.0F, 0.0F}, position, size}; }

// Used both to measure the text and to draw it; with two different styles the measured height
// would not fit the drawn lines.
text::TextStyle body_style() {
  text::TextStyle style;
  style.family = "arial";
  style.size = 32.0F;
  style.alignment = text::Alignment::upper_left;
  style.vertical = text::VerticalOverflow::overflow;
  return style;
}

}  // namespace

// Both looks are filled in by position and every field is a Color, so a change of order here must
// be made in look() too, as the compiler cannot notice it.
struct ShareSheet::Look {
  Color scrim;
  Color card;
  Color title;
  Color body;
  Color rule;
  Color copy;
  Color copy_caption;
  Color close;
  Color close_caption;
  Color thumb;
};

// The light look is the reading page's; the dark one takes the dark page's background, heading,
// bar and tool colours.
const ShareSheet::Look& ShareSheet::look(bool dark_look) {
  static constexpr Look light{rgba(0, 0, 0, 150),   rgba(255, 255, 255),  rgba(23, 58, 70), rgba(42, 38, 20),
                              rgba(23, 58, 70, 60), rgba(255, 235, 53),   rgba(42, 38, 20), rgba(23, 58, 70),
                              rgba(255, 255, 255),  rgba(23, 58, 70, 110)};
  static constexpr Look dark{rgba(0, 0, 0, 170),      rgba(12, 34, 58),        rgba(240, 255, 255), rgba(240, 255, 255),
                             rgba(110, 171, 168, 90), rgba(0, 255, 212),       rgba(0, 15, 34),     rgba(110, 171, 168),
                             rgba(0, 15, 34),         rgba(110, 171, 168, 160)};
  return dark_look ? dark : light;
}

void ShareSheet::add_sprites(player::DesignLibrary& designs) {
  designs.add_sprite(card_sprite, {"rounded_box", 0.05F, {}});
  designs.add_sprite(button_sprite, {"rounded_box", 0.22F, {}});
  designs.add_sprite(thumb_sprite, {"rounded_box", 0.5F, {}});
}

ShareSheet::ShareSheet(player::Player& player, std::function<bool()> dark_look)
    : player_(player), dark_look_(std::move(dark_look)) {}

ShareSheet::~ShareSheet() { close(); }

bool ShareSheet::shown() const { return root() != nullptr; }

// Looked up by id on each call, so no pointer to a destroyed object is kept.
const player::Object* ShareSheet::root() const { return player_.object(root_); }

void ShareSheet::show(std::string text) {
  // Comes first, since build() overwrites root_ and the old sheet could then no longer be reached
  // to be destroyed.
  close();
  text_ = std::move(text);
  // An empty function would throw when called, so it is tested first and counts as the light look.
  build(look(dark_look_ && dark_look_()));
}

void ShareSheet::close() {
  if (player::Object* root = player_.object(root_)) player_.destroy(*root);
  // Cleared at once, as the objects themselves last until the end of the frame; this also makes a
  // second close() harmless.
  root_ = player::no_object;
  copy_label_ = player::no_object;
}

// The text stays stored after close(), so this still fills the clipboard with no sheet up; only
// the label is then left alone.
void ShareSheet::copy() {
  const bool copied = player_.services().clipboard().set_text(text_);
  if (player::Object* label = player_.object(copy_label_)) {
    label->get<player::Text>().set_text(copied ? "Copiado" : "Não copiado");
  }
}

void ShareSheet::build(const Look& look) {
  const float full_height = player_.metrics().preferred_height(body_style(), text_, text_width);
  // A text 1000 high gets a view of 740 and a card of 1040; one 50 high gets 90 and 390.
  const float shown_height = std::clamp(full_height, least_text_height, most_text_height);
  const float card_height = shown_height + card_frame;
  const player::OverlayParts parts(player_);

  player::Object& root = player_.scene().create_overlay("Share sheet", true, [this] { close(); });
  root_ = root.id();
  // Anchors at opposite corners with no size added make the root fill its parent.
  root.rect().set_anchors({0.0F, 0.0F}, {1.0F, 1.0F});
  root.rect().set_size_delta({0.0F, 0.0F});
  // The scrim reaches a canvas past each edge, so that a press on the window's letterbox is beside
  // the card too; what lies past the canvas is not drawn.
  player::Object& scrim = parts.box(
      root, "Share scrim", {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, player::canvas_size * 2.0F}, look.scrim);
  auto& beside = scrim.add<player::Button>();
  beside.set_pointer_only(true);
  beside.add_listener(player::no_controller, [this] { close(); });

  player::Object& card = parts.box(
      root, "Share card", {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {}, {card_width, card_height}}, look.card);
  card.get<player::Image>().set_sprite(card_sprite);
  // Title and upper rule are measured from the top of the text, so they move up with it. At a text
  // height of 90 the title spans 300 to 360 in a card of 390.
  parts.text(parts.box(card, "Share title",
                       from_corner({inset, text_bottom + shown_height + 30.0F}, {text_width, 60.0F}), clear, false),
             "Compartilhar", 42.0F, look.title, true);
  parts.box(card, "Share rule above", from_corner({inset, text_bottom + shown_height + 12.0F}, {text_width, 2.0F}),
            look.rule, false);
  build_text(card, look, full_height, shown_height);
  parts.box(card, "Share rule below", from_corner({inset, text_bottom - 14.0F}, {text_width, 2.0F}), look.rule, false);

  player::Object& copier = parts.box(card, "Share copy", from_corner({inset, inset}, button_size), look.copy);
  copier.get<player::Image>().set_sprite(button_sprite);
  copier.add<player::Button>().add_listener(player::no_controller, [this] { copy(); });
  // Kept so that copy() can change this caption later.
  copy_label_ = parts.text(copier, "Copiar", 34.0F, look.copy_caption, true).object().id();

  player::Object& closer =
      parts.box(card, "Share close", from_corner({card_width - inset - button_size.x, inset}, button_size), look.close);
  closer.get<player::Image>().set_sprite(button_sprite);
  closer.add<player::Button>().add_listener(player::no_controller, [this] { close(); });
  parts.text(closer, "Fechar", 34.0F, look.close_caption, true);
}

// The text at the top of a view that clips it and scrolls it, with a bar beside it when it is
// taller than the view.
void ShareSheet::build_text(player::Object& card, const Look& look, float full_height, float shown_height) const {
  const player::OverlayParts parts(player_);
  player::Object& view =
      parts.box(card, "Share text view", from_corner({inset, text_bottom}, {text_width, shown_height}), clear);
  view.set_clips_children(true);
  player::Text& shown = parts.text(view, text_, body_style(), look.body);
  player::RectTransform& content = shown.object().rect();
  // Pinned to the view's top edge and as wide as the view, with the pivot at the top, so the text
  // starts at its first line and any extra height hangs below: of 1000 in a view of 740, 260 is
  // reached by scrolling.
  content.set_anchors({0.0F, 1.0F}, {1.0F, 1.0F});
  content.set_pivot({0.5F, 1.0F});
  content.set_size_delta({0.0F, full_height});
  content.set_anchored_position(Vec2{0.0F, 0.0F});

  auto& scroll = view.add<player::ScrollView>();
  scroll.set_movement_type(player::ScrollView::MovementType::clamped);
  scroll.set_wheel_step(wheel_step);
  scroll.set_content(shown.object().id());
  scroll.set_viewport(view.id());
  // A text shorter than the least height has a view taller than itself, so it gets no bar. The bar
  // spans 692 to 700, inside the card's right margin.
  if (full_height > shown_height) {
    player::Object& bar =
        parts.box(card, "Share scrollbar",
                  from_corner({inset + text_width + 12.0F, text_bottom}, {bar_width, shown_height}), clear);
    player::Object& thumb =
        parts.box(bar, "Share scrollbar handle", {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, {}}, look.thumb);
    thumb.get<player::Image>().set_sprite(thumb_sprite);
    auto& scrollbar = bar.add<player::Scrollbar>();
    scrollbar.set_handle(thumb.id());
    scroll.set_vertical_scrollbar(bar.id());
  }
  // Called last, once the content, the viewport and any bar are set.
  scroll.sync();
}

}  // namespace host
