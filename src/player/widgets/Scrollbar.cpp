/*
 * Turns a value and a size into the handle's place on its track, and a drag of the handle back
 * into a value. Both setters of the value end in place_handle, but only set_value calls the
 * listener, so a scroll view can update the bar without being called back by it. read_design adds
 * the bar with its numbers, and link_design must run after it, since it looks that bar up and
 * gives it its handle.
 */
#include "player/widgets/Scrollbar.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "player/Player.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/design/ScreenLinks.hpp"
#include "player/scene/Object.hpp"

namespace player {
namespace {

std::optional<Scrollbar::Direction> direction_from_name(std::string_view name) {
  if (name == "bottom_to_top") return Scrollbar::Direction::bottom_to_top;
  if (name == "top_to_bottom") return Scrollbar::Direction::top_to_bottom;
  if (name == "left_to_right") return Scrollbar::Direction::left_to_right;
  if (name == "right_to_left") return Scrollbar::Direction::right_to_left;
  return std::nullopt;
}

}  // namespace

void Scrollbar::set_value(float value) {
  set_value_quietly(value);
  // Told even when the value stays: the content may have moved away from it while scrolling
  // was off, and setting the bar is how a page puts it back.
  if (listener_) listener_(value_);
}

void Scrollbar::set_value_quietly(float value) {
  if (value_ == value) return;
  value_ = value;
  place_handle();
  changed_look();
}

void Scrollbar::set_size(float size) {
  if (size_ == size) return;
  size_ = size;
  place_handle();
  changed_look();
}

void Scrollbar::set_direction(Direction direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  place_handle();
}

// Places the handle even when the id is the same: value and size may have been set while there was
// no handle to move.
void Scrollbar::set_handle(ObjectId handle) {
  handle_ = handle;
  place_handle();
}

void Scrollbar::drag_by(float distance_along_track) {
  Object* handle = object().player().object(handle_);
  const Object* track = handle != nullptr && handle->parent() != nullptr ? handle->parent() : &object();
  const Vec2 track_size = track->rect().size();
  const float length = (vertical() ? track_size.y : track_size.x) * (1.0F - std::clamp(size_, 0.0F, 1.0F));
  // A handle as long as its track has nowhere to go, and the division below would be by zero.
  if (length <= 0.0F) return;
  const bool reversed = direction_ == Direction::top_to_bottom || direction_ == Direction::right_to_left;
  const float step = distance_along_track / length;
  set_value(std::clamp(value_ + (reversed ? -step : step), 0.0F, 1.0F));
}

// Sets the handle's anchors as fractions of the track, across its full width. With size 0.2 and
// value 0.75, bottom_to_top starts at 0.75 * 0.8 = 0.6 and spans 0.6 to 0.8; top_to_bottom counts
// from the other end, 0.25 * 0.8 = 0.2, and spans 0.2 to 0.4.
void Scrollbar::place_handle() const {
  Object* handle = object().player().object(handle_);
  if (handle == nullptr) return;
  const float size = std::clamp(size_, 0.0F, 1.0F);
  const bool reversed = direction_ == Direction::top_to_bottom || direction_ == Direction::right_to_left;
  const float along = std::clamp(reversed ? 1.0F - value_ : value_, 0.0F, 1.0F);
  const float start = along * (1.0F - size);
  if (vertical()) {
    handle->rect().set_anchors({0.0F, start}, {1.0F, start + size});
  } else {
    handle->rect().set_anchors({start, 0.0F}, {start + size, 1.0F});
  }
}

void Scrollbar::describe(nlohmann::json& out) const {
  out["value"] = value_;
  out["size"] = size_;
  out["enabled"] = enabled();
}

void Scrollbar::read_design(Object& object, const DesignEntry& entry) {
  entry.only_keys({"value", "size", "direction", "handle"});
  auto& scrollbar = object.add<Scrollbar>();
  if (entry.has("direction")) {
    scrollbar.set_direction(entry.choice("direction", &direction_from_name, "scrollbar direction"));
  }
  if (entry.has("size")) scrollbar.set_size(entry.number("size"));
  if (entry.has("value")) scrollbar.set_value_quietly(entry.number("value"));
}

void Scrollbar::link_design(Object& object, const DesignEntry& entry, ScreenLinks& links) {
  if (entry.has("handle")) object.get<Scrollbar>().set_handle(links.named(object, entry, "handle").id());
}

}  // namespace player
