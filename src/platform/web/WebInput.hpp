#pragma once
// Turns the browser's events into the player's frame input: the mouse and the first finger down
// become the one pointer, in canvas units, with the canvas where the renderer puts it in the
// picture; the wheel, keys (Escape is the back key), typed text from the hidden field, the
// browser's back and the page's visibility fill the other fields. Events arrive between frames,
// through emscripten's callbacks and the page's calls, and wait here for the next frame.

#include <deque>
#include <functional>
#include <optional>

#include "player/Input.hpp"
#include "player/Math.hpp"

namespace web {

class WebInput {
 public:
  // Called at the moment a pointer is released, still inside the browser's handling of the
  // gesture: a phone brings up its keyboard only for a field focused then.
  using ReleaseListener = std::function<void(player::Vec2 canvas_point)>;
  // Called as each piece of input arrives, so that a loop gone slow comes back at once.
  using ArrivalListener = std::function<void()>;

  WebInput();
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  void on_release(ReleaseListener listener) { release_listener_ = std::move(listener); }
  void on_arrival(ArrivalListener listener) { arrival_listener_ = std::move(listener); }

  // The canvas's picture in device pixels and the device pixels per CSS pixel.
  void resize(int pixel_width, int pixel_height, float pixels_per_css_pixel);

  // What gathered since the last frame; a tap asked for last frame releases in this one.
  [[nodiscard]] player::FrameInput take();

  void add_typed(std::string_view text);
  void add_key(player::Key key);
  void add_back();
  // A press now and a release in the next frame at a point of the canvas, as a finger's tap.
  void add_tap(player::Vec2 canvas_point);
  // A press now, moves over the next frames and a release at `to`, as a finger's drag.
  void add_drag(player::Vec2 from, player::Vec2 to);
  void switch_to(player::AppState state);

  [[nodiscard]] player::Vec2 canvas_point(double css_x, double css_y) const;

  // For emscripten's callbacks.
  void mouse(int event_type, double css_x, double css_y, unsigned short button);
  void touch(int event_type, long identifier, double css_x, double css_y);
  void wheel(double delta_y, unsigned long delta_mode, double css_x, double css_y);
  // Whether the key meant something to the player (the browser then does nothing with it).
  bool key_down(const char* key, bool repeat);

 private:
  void pointer(player::PointerEvent::Kind kind, player::Vec2 position);
  void release(player::Vec2 position);
  void arrived() const;

  player::FrameInput pending_;
  // The pointer events of a tap or a drag asked for, one a frame, from the next frame on.
  std::deque<player::PointerEvent> scripted_;
  ReleaseListener release_listener_;
  ArrivalListener arrival_listener_;
  player::Affine canvas_from_pixels_;
  float pixels_per_css_pixel_ = 1.0F;
  std::optional<long> primary_finger_;
  bool mouse_down_ = false;
  player::AppState app_state_ = player::AppState::foreground;
};

}  // namespace web
