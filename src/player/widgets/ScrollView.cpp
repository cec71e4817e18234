/*
 * Scrolls a content object vertically behind a viewport by moving its anchored position.
 * Wheel-like steps and flicks go through scroll_by, which keeps the content within its limits and
 * then calls sync to update the scrollbar; the scrollbar answers through follow_scrollbar. The
 * other objects are held as ids and looked up on each use, so one that has gone turns the call
 * into a no-op or a default. Positions run from 1 at the top to 0 at the bottom, while offsets
 * count how far the content has moved up.
 */
#include "player/widgets/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "player/Player.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/design/ScreenLinks.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Scrollbar.hpp"

namespace player {
namespace {

std::optional<ScrollView::MovementType> movement_from_name(std::string_view name) {
  if (name == "clamped") return ScrollView::MovementType::clamped;
  if (name == "elastic") return ScrollView::MovementType::elastic;
  if (name == "unrestricted") return ScrollView::MovementType::unrestricted;
  return std::nullopt;
}

}  // namespace

namespace {

// How fast a flick slows: its speed falls to 1/e in this time, and it ends below the stop speed,
// so one at 4000 units a second runs for about a second and one fifth of the canvas's height.
constexpr float flick_time_constant = 0.25F;
// In units a second, like the top speed that fling clamps to.
constexpr float flick_stop_speed = 60.0F;
constexpr float flick_top_speed = 12000.0F;

}  // namespace

void ScrollView::set_movement_type(MovementType type) { movement_type_ = type; }

// Replaces any flick under way. A disabled view or a velocity that is not finite sets 0, which
// ends it; the check comes first because clamp would let NaN through. A positive velocity moves
// the content up, towards its end.
void ScrollView::fling(float velocity) {
  velocity_ = enabled() && std::isfinite(velocity) ? std::clamp(velocity, -flick_top_speed, flick_top_speed) : 0.0F;
}

// Advances the flick by one frame and answers whether it still runs, so the caller knows whether
// to go on.
bool ScrollView::coast(float seconds) {
  if (velocity_ == 0.0F) return false;
  if (!enabled() || !(seconds > 0.0F)) {
    velocity_ = 0.0F;
    return false;
  }
  // The distance is the exact integral of the decaying speed, so long and short frames cover the
  // same way in the same time. At 4000 units a second and a frame of 0.016 s, kept is about 0.938:
  // the content moves about 62 units and the speed falls to about 3752.
  const float kept = std::exp(-seconds / flick_time_constant);
  const float distance = velocity_ * flick_time_constant * (1.0F - kept);
  velocity_ *= kept;
  // scroll_by answers false once the content rests at its limit, which ends the flick there
  // instead of letting it push against the edge.
  if (!scroll_by(distance) || std::abs(velocity_) < flick_stop_speed) velocity_ = 0.0F;
  return velocity_ != 0.0F;
}

// The bar must already exist: with none found, the id is kept but no listener is installed.
void ScrollView::set_vertical_scrollbar(ObjectId scrollbar) {
  scrollbar_ = scrollbar;
  Scrollbar* bar = this->scrollbar();
  if (bar == nullptr) return;
  // The bar outlives no scroll view it talks to: it finds this one again by its object's id.
  Player& player = object().player();
  const ObjectId self = object().id();
  bar->set_listener([&player, self](float value) {
    if (Object* owner = player.object(self)) {
      if (auto* view = owner->find<ScrollView>()) view->follow_scrollbar(value);
    }
  });
}

Object* ScrollView::content_object() const { return object().player().object(content_); }

Scrollbar* ScrollView::scrollbar() const {
  Object* bar = object().player().object(scrollbar_);
  return bar != nullptr ? bar->find<Scrollbar>() : nullptr;
}

// Measures content and view along y in the viewport's own space, where y grows upwards, so a
// rect's top is y plus height. Answers false, leaving extent untouched, when the content is gone;
// a missing viewport is replaced by the view's own object.
bool ScrollView::measure(Extent& extent) const {
  const Object* content = content_object();
  if (content == nullptr) return false;
  const Object* viewport = object().player().object(viewport_);
  if (viewport == nullptr) viewport = &object();
  const Affine to_view = viewport->rect().world_matrix().inverse().then(content->rect().world_matrix());
  const Rect local = content->rect().local_rect();
  const float top = to_view.apply({0.0F, local.y + local.height}).y;
  const float bottom = to_view.apply({0.0F, local.y}).y;
  const Rect view = viewport->rect().local_rect();
  extent = {top, top - bottom, view.y + view.height, view.height};
  return true;
}

// With content 1000 high, a view of 400 and the content's top 150 above the view's, the range is
// 600 and the position is 1 - 150/600 = 0.75. Content that fits answers 1, which also avoids
// dividing by zero.
float ScrollView::vertical_position() const {
  Extent e;
  if (!measure(e)) return 1.0F;
  const float range = e.content_height - e.view_height;
  if (range <= 0.0F) return 1.0F;
  const float offset = e.content_top - e.view_top;  // how far the content's top is above the view's
  return 1.0F - offset / range;
}

void ScrollView::set_vertical_position(float position) {
  // A position set from outside or by the scrollbar ends a flick, which would otherwise carry the
  // content on from there.
  velocity_ = 0.0F;
  Extent e;
  if (!measure(e)) return;
  const float range = std::max(0.0F, e.content_height - e.view_height);
  // The inverse of vertical_position: 0.75 over a range of 600 wants an offset of 150. The
  // position is not clamped here; sync brings the content back within its limits unless movement
  // is unrestricted.
  const float wanted = (1.0F - position) * range;
  move_content_by(wanted - (e.content_top - e.view_top));
}

void ScrollView::follow_scrollbar(float value) {
  if (enabled()) set_vertical_position(value);
}

void ScrollView::move_content_by(float distance) const {
  if (distance == 0.0F) return;
  Object* content = content_object();
  if (content == nullptr) return;
  const Vec2 p = content->rect().anchored_position();
  content->rect().set_anchored_position(Vec2{p.x, p.y + distance});
}

// Answers whether the content moved. It leaves the velocity alone because coast calls it in the
// middle of a flick.
bool ScrollView::scroll_by(float distance) {
  Extent e;
  if (!enabled() || !measure(e)) return false;
  const float offset = e.content_top - e.view_top;
  float wanted = offset + distance;
  // Elastic movement is limited just like clamped. At offset 580 of a range of 600, a distance of
  // 50 is cut to 20, and the next call answers false. Content shorter than the view has a range of
  // 0 and stays at the top.
  if (movement_type_ != MovementType::unrestricted) {
    wanted = std::clamp(wanted, 0.0F, std::max(0.0F, e.content_height - e.view_height));
  }
  if (wanted == offset) return false;
  move_content_by(wanted - offset);
  sync();
  return true;
}

// Brings the content back within its limits after sizes changed, then updates the bar. If the
// range shrinks to 100 while the offset is 150, the content moves back by 50. The clamping must
// come first, as the bar's value is read from the resulting position.
void ScrollView::sync() {
  Extent e;
  if (!enabled() || !measure(e)) return;
  const float range = std::max(0.0F, e.content_height - e.view_height);
  if (movement_type_ != MovementType::unrestricted) {
    const float offset = e.content_top - e.view_top;
    const float clamped = std::clamp(offset, 0.0F, range);
    if (clamped != offset) move_content_by(clamped - offset);
  }
  if (Scrollbar* bar = scrollbar()) {
    // The handle shows the visible share: a view of 400 over content of 1000 gives 0.4. It is
    // capped at 1, and content without height also gives 1.
    bar->set_size(e.content_height > 0.0F ? std::min(1.0F, e.view_height / e.content_height) : 1.0F);
    bar->set_value_quietly(vertical_position());
  }
}

void ScrollView::describe(nlohmann::json& out) const {
  out["enabled"] = enabled();
  out["movement_type"] = movement_type_ == MovementType::clamped   ? "clamped"
                         : movement_type_ == MovementType::elastic ? "elastic"
                                                                   : "unrestricted";
  out["vertical_position"] = vertical_position();
  if (const Object* content = content_object()) out["content"] = content->name();
}

void ScrollView::read_design(Object& object, const DesignEntry& entry) {
  // The names of content, viewport and scrollbar are accepted here but resolved in link_design.
  entry.only_keys({"content", "viewport", "scrollbar", "movement", "enabled", "wheel_step"});
  auto& scroll = object.add<ScrollView>();
  if (entry.has("movement")) scroll.set_movement_type(entry.choice("movement", &movement_from_name, "movement type"));
  if (entry.has("enabled")) scroll.set_enabled(entry.boolean("enabled"));
  if (entry.has("wheel_step")) scroll.set_wheel_step(entry.number("wheel_step"));
}

void ScrollView::link_design(Object& object, const DesignEntry& entry, ScreenLinks& links) {
  auto& scroll = object.get<ScrollView>();
  if (entry.has("content")) scroll.set_content(links.named(object, entry, "content").id());
  // Without a named viewport the view's own object serves as one. Either way it clips its
  // children, so content scrolled past its edges is not drawn.
  Object& viewport = entry.has("viewport") ? links.named(object, entry, "viewport") : object;
  scroll.set_viewport(viewport.id());
  viewport.set_clips_children(true);
  if (entry.has("scrollbar")) {
    Object& bar = links.named(object, entry, "scrollbar");
    // Checked before linking, because set_vertical_scrollbar would silently pass over an object
    // without a scrollbar.
    if (bar.find<Scrollbar>() == nullptr) entry.fail("\"" + bar.name() + "\" has no scrollbar");
    scroll.set_vertical_scrollbar(bar.id());
  }
  links.add_scroll_view(object.id());
}

}  // namespace player
