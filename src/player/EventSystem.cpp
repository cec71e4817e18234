/*
 * Carries each frame's input from the platform to widgets through one remembered press, one
 * focused field and a list of flicked views. A press picks an object and climbs its parents to
 * choose handlers; later moves and the release act on those handlers, not on whatever lies under
 * the pointer by then. Objects are remembered by id and looked up again at each use, because a
 * listener or a screen load may have ended them. Clicks leave through Player::run_step, which is
 * given the listener's owner.
 */
#include "player/EventSystem.hpp"

#include <algorithm>
#include <cmath>

#include "player/Controller.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace player {
namespace {

// Looks only at the widgets, of which one enabled target is enough; whether the object is active
// is settled in pick_in.
bool is_raycast_target(const Object& object) {
  if (const auto* image = object.find<Image>(); image != nullptr && image->enabled() && image->raycast_target())
    return true;
  if (const auto* text = object.find<Text>(); text != nullptr && text->enabled() && text->raycast_target()) return true;
  if (const auto* label = object.find<Label>(); label != nullptr && label->enabled() && label->raycast_target())
    return true;
  return false;
}

// A button that is disabled or not interactable does not count, so the climb in press() goes on
// past it to a parent that does.
bool clicks(const Object& object) {
  if (const auto* button = object.find<Button>(); button != nullptr && button->enabled() && button->interactable())
    return true;
  const auto* field = object.find<TextField>();
  return field != nullptr && field->enabled();
}

bool drags(const Object& object) {
  if (const auto* view = object.find<ScrollView>(); view != nullptr && view->enabled()) return true;
  const auto* bar = object.find<Scrollbar>();
  return bar != nullptr && bar->enabled();
}

}  // namespace

void EventSystem::process(const FrameInput& input) {
  // A press that began on the app goes no further once the overlay takes all input.
  if (press_ && !press_->on_overlay && player_.scene().overlay_takes_all_input()) press_.reset();
  // Coasting comes before the events, so a flick that starts with this frame's release first
  // coasts in the next frame.
  coast_flicks();
  for (const PointerEvent& event : input.pointer) {
    switch (event.kind) {
      case PointerEvent::Kind::press:
        press(event.position);
        break;
      case PointerEvent::Kind::move:
        move(event.position);
        break;
      case PointerEvent::Kind::release:
        release(event.position);
        break;
    }
  }
  // Runs in frames without a move too: a held finger adds no movement, and its speed fades.
  track_velocity();
  wheel(input);
  // Asked again after the pointer events, since a click's listener may have changed the answer.
  if (player_.scene().overlay_takes_all_input()) {
    if (input.back_key) player_.overlay_back();
    return;
  }
  keys_and_typing(input);
}

// Keys and typed text in the order they came, so that a quick erase takes the letter typed just
// before it, not one further back.
void EventSystem::keys_and_typing(const FrameInput& input) {
  std::size_t typed_done = 0;
  for (std::size_t i = 0; i < input.keys.size(); ++i) {
    // The count is how much of the typed text came before this key. With "abc", one backspace and
    // a count of 2, "ab" is typed, the b erased, then "c" typed. A key without a count goes ahead
    // of text not yet typed, and a count beyond the text is cut to its length.
    const std::size_t before =
        i < input.typed_before_key.size() ? std::min(input.typed_before_key[i], input.typed.size()) : 0;
    if (before > typed_done) {
      type(std::string_view(input.typed).substr(typed_done, before - typed_done));
      typed_done = before;
    }
    key(input.keys[i]);
  }
  if (typed_done < input.typed.size()) type(std::string_view(input.typed).substr(typed_done));
}

void EventSystem::type(std::string_view typed) {
  if (Object* field = player_.object(focused_field_); field != nullptr && field->active()) {
    field->get<TextField>().type(typed);
  }
}

void EventSystem::press(Vec2 point) {
  pointer_ = point;
  Press pressed{point, point};
  Object* picked = pick(point);
  stop_flicks_under(picked);
  pressed.on_overlay = picked != nullptr && &picked->screen() == &player_.scene().overlay();
  // The two handlers are searched for separately, the nearest of each kind winning, so a button
  // inside a scroll view can be clicked or dragged from the same press.
  for (Object* o = picked; o != nullptr; o = o->parent()) {
    if (pressed.click_handler == no_object && clicks(*o)) pressed.click_handler = o->id();
    if (pressed.drag_handler == no_object && drags(*o)) pressed.drag_handler = o->id();
  }
  // A press anywhere but on the focused field takes the keyboard away at once; a newly pressed
  // field gets it only on release.
  if (pressed.click_handler != focused_field_) focus(no_object);
  press_ = pressed;
}

void EventSystem::move(Vec2 point) {
  pointer_ = point;
  if (!press_) return;
  // Measured from the start of the press, not from the last move, so slow movement adds up. From
  // (100, 100), a move to (106, 108) is exactly 10 units and not yet a drag; (106, 109) is. Once
  // begun, a drag stays one even if the pointer returns.
  const Vec2 from_start = point - press_->start;
  if (!press_->dragging && press_->drag_handler != no_object &&
      std::hypot(from_start.x, from_start.y) > drag_threshold) {
    press_->dragging = true;
  }
  if (press_->dragging) {
    // The handler gets the step since the last move, not the way from the start: moves of 8 and
    // then 4 units down start the drag with 4, so the content does not jump.
    if (Object* handler = player_.object(press_->drag_handler)) drag(*handler, point - press_->last);
    press_->moved_this_frame += point.y - press_->last.y;
  }
  press_->last = point;
}

void EventSystem::release(Vec2 point) {
  // The lift position counts as a last move, which can itself turn the press into a drag and rule
  // out the click.
  move(point);
  if (!press_) return;
  // A finger lifts where its last move left it: only a move in this frame counts, not the lift.
  if (press_->moved_this_frame != 0.0F) track_velocity();
  // The press is copied and cleared first, so the listeners run with no press held.
  const Press pressed = *press_;
  press_.reset();
  if (pressed.dragging) {
    if (Object* handler = player_.object(pressed.drag_handler)) fling(*handler, pressed.velocity);
    return;
  }
  if (pressed.click_handler == no_object) return;
  // Picks afresh and climbs, so a release over another child of the same button still clicks it,
  // while one outside it does nothing.
  for (Object* o = pick(point); o != nullptr; o = o->parent()) {
    if (o->id() == pressed.click_handler) {
      click(*o);
      return;
    }
  }
}

void EventSystem::click(Object& handler) {
  // Checked again because the button may have changed since the press, and because shortcut keys
  // come here without that check.
  if (auto* button = handler.find<Button>(); button != nullptr && button->enabled() && button->interactable()) {
    const auto listeners = button->listeners();  // a listener may add or remove listeners
    for (const Button::Listener& listener : listeners) player_.run_step(listener.owner, Step::click, listener.call);
    return;
  }
  if (handler.find<TextField>() != nullptr) focus(handler.id());
}

void EventSystem::drag(Object& handler, Vec2 delta) const {
  if (auto* view = handler.find<ScrollView>(); view != nullptr && view->enabled()) {
    view->scroll_by(delta.y);
    return;
  }
  if (auto* bar = handler.find<Scrollbar>()) bar->drag_by(bar->vertical() ? delta.y : delta.x);
}

// The drag's speed over its last frames: each frame's movement counts for more than the ones
// before, so a finger that stops before it lifts leaves too little speed for a flick.
void EventSystem::track_velocity() {
  if (!press_ || !press_->dragging) return;
  const float seconds = player_.frame_time();
  if (seconds > 0.0F) {
    // A move of 12 units in 0.016 s is 750 units a second and gives 450 from rest. One still frame
    // later 0.4 * 450 = 180 is left, below flick_speed. A frame of no duration leaves the speed as
    // it was, which also avoids dividing by zero.
    press_->velocity = 0.6F * press_->moved_this_frame / seconds + 0.4F * press_->velocity;
  }
  press_->moved_this_frame = 0.0F;
}

void EventSystem::fling(Object& handler, float velocity) {
  auto* view = handler.find<ScrollView>();
  if (view == nullptr || !view->enabled() || std::abs(velocity) < flick_speed) return;
  view->fling(velocity);
  // A view is listed once however often it is flicked, or it would coast several times a frame.
  if (view->flicking() && std::find(flicking_.begin(), flicking_.end(), handler.id()) == flicking_.end())
    flicking_.push_back(handler.id());
}

void EventSystem::coast_flicks() {
  const float seconds = player_.frame_time();
  // True drops the view from the list: when its object is gone, when it is inactive, or when
  // coast() answers false. flicking() reports whether this list holds anything.
  std::erase_if(flicking_, [&](ObjectId id) {
    Object* object = player_.object(id);
    auto* view = object != nullptr ? object->find<ScrollView>() : nullptr;
    if (view == nullptr) return true;
    if (!object->active()) {
      view->stop();
      return true;
    }
    return !view->coast(seconds);
  });
}

void EventSystem::stop_flicks_under(const Object* picked) {
  // Stops the view under the press and those around it, enabled or not.
  for (const Object* o = picked; o != nullptr; o = o->parent()) {
    if (auto* view = o->find<ScrollView>()) view->stop();
  }
}

void EventSystem::wheel(const FrameInput& input) {
  if (input.wheel == 0.0F) return;
  // Without a position of its own the wheel acts where the pointer was last; before any pointer
  // event there is no such place and it is ignored.
  const std::optional<Vec2> where = input.wheel_position ? input.wheel_position : pointer_;
  if (!where) return;
  for (Object* o = pick(*where); o != nullptr; o = o->parent()) {
    auto* view = o->find<ScrollView>();
    // A view whose scroll_by answers false leaves the wheel to the next view around it.
    if (view != nullptr && view->enabled() && view->scroll_by(-input.wheel * view->wheel_step())) return;
  }
}

void EventSystem::key(Key key) {
  // A focused, active field takes every key, even one it has no use for, so shortcuts work only
  // while nobody is typing. Enter adds a line or, in a single-line field, gives the keyboard up.
  if (Object* field = player_.object(focused_field_); field != nullptr && field->active()) {
    auto& typing = field->get<TextField>();
    if (key == Key::backspace) typing.erase_last_character();
    if (key == Key::enter && typing.multi_line()) typing.type("\n");
    if (key == Key::enter && !typing.multi_line()) focus(no_object);
    return;
  }
  for (const ObjectId id : player_.shortcut_buttons()) {
    Object* object = player_.object(id);
    if (object == nullptr || !object->active()) continue;
    const auto& button = object->get<Button>();
    if (button.shortcut() == key) click(*object);
  }
}

void EventSystem::focus(ObjectId field) {
  // Pressing the field that already has the keyboard must not unfocus and refocus it.
  if (field == focused_field_) return;
  if (Object* old = player_.object(focused_field_)) old->get<TextField>().set_focused(false);
  focused_field_ = field;
  if (Object* now = player_.object(field)) now->get<TextField>().set_focused(true);
}

bool EventSystem::hit(const Object& object, Vec2 point) const {
  // The point is brought into the object's own coordinates, so the plain rectangle test holds
  // under the object's world transform.
  const Vec2 local = object.rect().world_matrix().inverse().apply(point);
  return object.rect().local_rect().contains(local);
}

// Children are tried last to first and before the object itself, so the topmost wins. An inactive
// object hides its whole subtree. Only a clipping object limits its children to its rectangle;
// otherwise a child that sticks out can still be hit.
Object* EventSystem::pick_in(Object& object, Vec2 point) const {
  if (!object.active_self()) return nullptr;
  if (object.clips_children() && !hit(object, point)) return nullptr;
  const auto& children = object.children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (Object* found = pick_in(**child, point)) return found;
  }
  return is_raycast_target(object) && hit(object, point) ? &object : nullptr;
}

Object* EventSystem::pick(Vec2 point) const {
  const auto& overlay = player_.scene().overlay().roots();
  for (auto root = overlay.rbegin(); root != overlay.rend(); ++root) {
    if (Object* found = pick_in(**root, point)) return found;
  }
  if (player_.scene().overlay_takes_all_input()) return nullptr;
  // Survivors are tried before the active screen, so they win where both have a target.
  for (const Screen* screen : {&player_.survivors(), &player_.active_screen()}) {
    const auto& roots = screen->roots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
      if (Object* found = pick_in(**root, point)) return found;
    }
  }
  return nullptr;
}

}  // namespace player
