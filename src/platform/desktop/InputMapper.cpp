#include "platform/desktop/InputMapper.hpp"

#include <algorithm>

#include "render/CanvasMapping.hpp"

namespace desktop {

using player::AppState;
using player::FrameInput;
using player::Key;
using player::PointerEvent;
using player::Vec2;

namespace {

std::optional<Key> editing_key(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LEFT:
      return Key::left;
    case SDL_SCANCODE_RIGHT:
      return Key::right;
    case SDL_SCANCODE_UP:
      return Key::up;
    case SDL_SCANCODE_DOWN:
      return Key::down;
    case SDL_SCANCODE_BACKSPACE:
      return Key::backspace;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::enter;
    default:
      return std::nullopt;
  }
}

// Held arrows and backspace should keep moving and erasing; a held enter must not submit again
// and again.
bool repeats(Key key) { return key != Key::enter; }

}  // namespace

InputMapper::InputMapper(int window_width, int window_height) { resize(window_width, window_height); }

void InputMapper::add(const SDL_Event& event, FrameInput& input) {
  switch (event.type) {
    case SDL_QUIT:
      quit(input);
      break;
    case SDL_WINDOWEVENT:
      window_event(event.window, input);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      switch_to(AppState::background, input);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      switch_to(AppState::foreground, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive again as synthetic mouse events; the finger events already carried them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input.add_pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::press : PointerEvent::Kind::release,
                        canvas_point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.add_pointer(PointerEvent::Kind::move,
                        canvas_point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      wheel(event.wheel, input);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger, input);
      break;
    case SDL_KEYDOWN:
      key_down(event.key, input);
      break;
    case SDL_TEXTINPUT:
      input.typed += event.text.text;
      break;
    default:
      break;
  }
}

void InputMapper::window_event(const SDL_WindowEvent& event, FrameInput& input) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      resize(event.data1, event.data2);
      break;
    // Only a window out of sight is an app in the background: one that merely lost the keyboard
    // to another window is still being read.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      switch_to(AppState::background, input);
      break;
    // A window manager may give a minimised window back without saying it is restored; one that
    // has the keyboard again is in sight.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      switch_to(AppState::foreground, input);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit(input);
      break;
    default:
      break;
  }
}

void InputMapper::key_down(const SDL_KeyboardEvent& event, FrameInput& input) const {
  const SDL_Scancode scancode = event.keysym.scancode;
  if (scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK) {
    // A held back key leaves one screen, not screen after screen.
    if (event.repeat == 0) input.back_key = true;
    return;
  }
  const std::optional<Key> key = editing_key(scancode);
  if (key && (event.repeat == 0 || repeats(*key))) input.add_key(*key);
}

void InputMapper::wheel(const SDL_MouseWheelEvent& event, FrameInput& input) const {
  if (event.which == SDL_TOUCH_MOUSEID) return;
  // "Natural" scrolling reports flipped values; the player wants the wheel's own direction.
  const float direction = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
  input.wheel += event.preciseY * direction;
  input.wheel_position = canvas_point(static_cast<float>(event.mouseX), static_cast<float>(event.mouseY));
}

void InputMapper::finger(const SDL_TouchFingerEvent& event, FrameInput& input) {
  // The mouse shows up again as a touch device when SDL is asked to; the mouse events carry it.
  if (event.touchId == SDL_MOUSE_TOUCHID) return;
  const Vec2 position = canvas_point(event.x * window_size_.x, event.y * window_size_.y);
  if (event.type == SDL_FINGERDOWN) {
    if (primary_finger_) return;
    primary_finger_ = event.fingerId;
    input.add_pointer(PointerEvent::Kind::press, position);
    return;
  }
  if (primary_finger_ != event.fingerId) return;
  if (event.type == SDL_FINGERMOTION) {
    input.add_pointer(PointerEvent::Kind::move, position);
    return;
  }
  primary_finger_.reset();
  input.add_pointer(PointerEvent::Kind::release, position);
}

// The frame that ends the app also sends it to the background, as a phone does before it ends
// an app, so whatever the app keeps when it leaves the foreground is kept on closing too.
void InputMapper::quit(FrameInput& input) {
  quit_requested_ = true;
  switch_to(AppState::background, input);
}

// The player hears of a change only: the window minimised and then hidden are one trip to the
// background, and a trip there and back within one frame is none.
void InputMapper::switch_to(AppState state, FrameInput& input) {
  if (state == app_state_) return;
  app_state_ = state;
  if (input.app_state) {
    input.app_state.reset();
  } else {
    input.app_state = state;
  }
}

// The renderer's own placement, whole-pixel margins included, run backwards. It places the canvas
// in the picture's pixels and events come in window units; on a HiDPI screen the two differ by a
// uniform factor and the margins' rounding by less than a window unit.
void InputMapper::resize(int window_width, int window_height) {
  // A minimised window can report a zero size; one unit keeps the mapping invertible.
  const int width = std::max(window_width, 1);
  const int height = std::max(window_height, 1);
  window_size_ = {static_cast<float>(width), static_cast<float>(height)};
  canvas_from_window_ = render::CanvasMapping(width, height).pixel_from_canvas().inverse();
}

Vec2 InputMapper::canvas_point(float window_x, float window_y) const {
  return canvas_from_window_.apply({window_x, window_y});
}

}  // namespace desktop
