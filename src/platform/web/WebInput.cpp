/*
 * Gathers browser events into one pending frame input, which the frame loop drains with take().
 * Emscripten's callbacks get the object as their user data and forward to its public handlers,
 * which turn CSS positions into canvas units by the scale of the last resize(). The mouse, the
 * first finger and scripted gestures share one pointer: a mouse or touch press is refused while
 * either is down, and a scripted tap or drag starts only when both are up and no earlier script is
 * still queued.
 */
#include "platform/web/WebInput.hpp"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/web/Page.hpp"
#include "render/CanvasMapping.hpp"

namespace web {

using player::AppState;
using player::FrameInput;
using player::Key;
using player::PointerEvent;
using player::Vec2;

namespace {

constexpr const char* canvas_target = "#screen";

// Browsers report the wheel in pixels, lines or pages; a notch of a common mouse is about 100
// pixels or 3 lines.
constexpr double pixels_per_notch = 100.0;
constexpr double lines_per_notch = 3.0;

WebInput& input_of(void* user_data) { return *static_cast<WebInput*>(user_data); }

EM_BOOL on_mouse(int event_type, const EmscriptenMouseEvent* event, void* user_data) {
  input_of(user_data).mouse(event_type, static_cast<double>(event->clientX), static_cast<double>(event->clientY),
                            event->button);
  return EM_TRUE;
}

EM_BOOL on_touch(int event_type, const EmscriptenTouchEvent* event, void* user_data) {
  WebInput& input = input_of(user_data);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    // The list holds the fingers on the screen; only the changed ones belong to this event.
    if (point.isChanged == 0) continue;
    input.touch(event_type, point.identifier, static_cast<double>(point.clientX), static_cast<double>(point.clientY));
  }
  // Without this the browser would scroll or zoom the page and send mouse events after the touch.
  return EM_TRUE;
}

EM_BOOL on_wheel(int /*event_type*/, const EmscriptenWheelEvent* event, void* user_data) {
  input_of(user_data).wheel(event->deltaY, event->deltaMode, static_cast<double>(event->mouse.clientX),
                            static_cast<double>(event->mouse.clientY));
  return EM_TRUE;
}

EM_BOOL on_key(int /*event_type*/, const EmscriptenKeyboardEvent* event, void* user_data) {
  // False leaves the key to the browser, so letters still reach the focused text field.
  return input_of(user_data).key_down(event->key, event->repeat != 0) ? EM_TRUE : EM_FALSE;
}

EM_BOOL on_visibility(int /*event_type*/, const EmscriptenVisibilityChangeEvent* event, void* user_data) {
  input_of(user_data).switch_to(event->hidden != 0 ? AppState::background : AppState::foreground);
  return EM_FALSE;
}

std::optional<Key> editing_key(std::string_view key) {
  if (key == "ArrowLeft") return Key::left;
  if (key == "ArrowRight") return Key::right;
  if (key == "ArrowUp") return Key::up;
  if (key == "ArrowDown") return Key::down;
  if (key == "Backspace") return Key::backspace;
  if (key == "Enter") return Key::enter;
  return std::nullopt;
}

// Held arrows and backspace should keep moving and erasing; a held enter must not submit again
// and again.
bool repeats(Key key) { return key != Key::enter; }

}  // namespace

WebInput::WebInput() {
  emscripten_set_mousedown_callback(canvas_target, this, EM_TRUE, on_mouse);
  // A drag that leaves the canvas still ends where the mouse is let go.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_mouse);
  emscripten_set_touchstart_callback(canvas_target, this, EM_TRUE, on_touch);
  emscripten_set_touchmove_callback(canvas_target, this, EM_TRUE, on_touch);
  emscripten_set_touchend_callback(canvas_target, this, EM_TRUE, on_touch);
  emscripten_set_touchcancel_callback(canvas_target, this, EM_TRUE, on_touch);
  emscripten_set_wheel_callback(canvas_target, this, EM_TRUE, on_wheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, on_visibility);
}

// Removes all handlers set through emscripten's HTML5 calls, not just this object's. The callbacks
// hold a bare pointer to it, so none may outlive it.
WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

// The renderer's own placement, whole-pixel margins included, run backwards.
void WebInput::resize(int pixel_width, int pixel_height, float pixels_per_css_pixel) {
  pixels_per_css_pixel_ = pixels_per_css_pixel;
  // At least one pixel each way, so that a page of no size still gives a mapping.
  canvas_from_pixels_ =
      render::CanvasMapping(std::max(pixel_width, 1), std::max(pixel_height, 1)).pixel_from_canvas().inverse();
}

Vec2 WebInput::canvas_point(double css_x, double css_y) const {
  // CSS pixels become device pixels first: at a ratio of 2, the CSS point (10, 20) is pixel (20,
  // 40), which the inverse mapping then takes to the canvas.
  return canvas_from_pixels_.apply(
      {static_cast<float>(css_x) * pixels_per_css_pixel_, static_cast<float>(css_y) * pixels_per_css_pixel_});
}

FrameInput WebInput::take() {
  FrameInput input = std::move(pending_);
  pending_.clear();
  // Queued after the hand-over, so a scripted event belongs to the next frame. For a tap, the
  // first take() returns the press and the second the release.
  if (!scripted_.empty()) {
    pending_.pointer.push_back(scripted_.front());
    scripted_.pop_front();
  }
  return input;
}

void WebInput::add_typed(std::string_view text) {
  pending_.typed += text;
  arrived();
}

void WebInput::add_key(Key key) {
  pending_.add_key(key);
  arrived();
}

void WebInput::add_back() {
  pending_.back_key = true;
  arrived();
}

void WebInput::arrived() const {
  if (arrival_listener_) arrival_listener_();
}

void WebInput::add_tap(Vec2 canvas_point) {
  // Dropped, not queued, while the pointer is in use.
  if (!scripted_.empty() || primary_finger_ || mouse_down_) return;
  pointer(PointerEvent::Kind::press, canvas_point);
  // Goes out through take(), not release(), so the release listener does not hear of it.
  scripted_.push_back({PointerEvent::Kind::release, canvas_point});
}

void WebInput::add_drag(Vec2 from, Vec2 to) {
  constexpr int moves = 8;
  if (!scripted_.empty() || primary_finger_ || mouse_down_) return;
  pointer(PointerEvent::Kind::press, from);
  for (int step = 1; step <= moves; ++step) {
    // For x from 0 to 80 the moves land on 10, 20 and so on to 80. With the press in one frame,
    // eight moves and the release, a drag spans ten frames.
    const float share = static_cast<float>(step) / static_cast<float>(moves);
    scripted_.push_back(
        {PointerEvent::Kind::move, {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share}});
  }
  scripted_.push_back({PointerEvent::Kind::release, to});
}

// The player hears of a change only: a trip to the background and back within one frame is none.
void WebInput::switch_to(AppState state) {
  if (state == app_state_) return;
  app_state_ = state;
  // A change still waiting means the player last heard the opposite state, so the two cancel. With
  // foreground delivered and background pending, a new foreground leaves nothing to tell.
  if (pending_.app_state) {
    pending_.app_state.reset();
  } else {
    pending_.app_state = state;
  }
  arrived();
}

void WebInput::mouse(int event_type, double css_x, double css_y, unsigned short button) {
  const Vec2 position = canvas_point(css_x, css_y);
  switch (event_type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (button != 0 || primary_finger_ || mouse_down_) return;
      mouse_down_ = true;
      pointer(PointerEvent::Kind::press, position);
      return;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // A button let go without a press taken here, such as one begun outside the canvas, releases
      // nothing.
      if (button != 0 || !mouse_down_) return;
      mouse_down_ = false;
      release(position);
      return;
    default:
      // Moves count without a button held too, but not while a finger has the pointer.
      if (!primary_finger_) pointer(PointerEvent::Kind::move, position);
      return;
  }
}

void WebInput::touch(int event_type, long identifier, double css_x, double css_y) {
  const Vec2 position = canvas_point(css_x, css_y);
  if (event_type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    // Further fingers are ignored until the first one lifts.
    if (primary_finger_ || mouse_down_) return;
    primary_finger_ = identifier;
    pointer(PointerEvent::Kind::press, position);
    return;
  }
  // Also returns when no finger is down, since an empty optional equals no identifier.
  if (primary_finger_ != identifier) return;
  if (event_type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
    pointer(PointerEvent::Kind::move, position);
    return;
  }
  // A cancelled touch ends here like a lifted one, so a press is not left hanging.
  primary_finger_.reset();
  release(position);
}

void WebInput::wheel(double delta_y, unsigned long delta_mode, double css_x, double css_y) {
  double notches = delta_y;
  // A delta of 200 pixels or 6 lines is 2 notches, and lowers the wheel by 2. A delta in pages
  // counts as notches unchanged.
  if (delta_mode == DOM_DELTA_PIXEL) notches /= pixels_per_notch;
  if (delta_mode == DOM_DELTA_LINE) notches /= lines_per_notch;
  // The browser's delta grows towards the end of the page; the player's wheel towards the top.
  pending_.wheel -= static_cast<float>(notches);
  pending_.wheel_position = canvas_point(css_x, css_y);
  arrived();
}

bool WebInput::key_down(const char* key, bool repeat) {
  // The length is bounded by the size of the event's key buffer.
  const std::string_view name(key, ::strnlen(key, EM_HTML5_SHORT_STRING_LEN_BYTES));
  if (name == "Escape" || name == "GoBack" || name == "BrowserBack") {
    // A held back key leaves one screen, not screen after screen.
    if (!repeat) pending_.back_key = true;
    arrived();
    return true;
  }
  const std::optional<Key> editing = editing_key(name);
  // Enter on an element of the accessible copy stays with the browser, which presses that element.
  if (!editing || (*editing == Key::enter && page::copy_has_focus())) return false;
  // A held enter adds no key but still returns true, so the browser does not act on the repeats
  // either.
  if (!repeat || repeats(*editing)) pending_.add_key(*editing);
  arrived();
  return true;
}

void WebInput::pointer(PointerEvent::Kind kind, Vec2 position) {
  arrived();
  pending_.add_pointer(kind, position);
}

void WebInput::release(Vec2 position) {
  pointer(PointerEvent::Kind::release, position);
  // Called after the release is queued and the finger or button state cleared.
  if (release_listener_) release_listener_(position);
}

}  // namespace web
