#pragma once
// Turns SDL's events into the player's frame input. The mouse and the first finger down become
// the one pointer, in canvas units, with the canvas where the renderer puts it in the window; the
// wheel, keys, typed text and the window's visibility fill the other fields. Keeps what it must
// remember between events: the window size, the finger it follows, the app state last reported
// and whether to quit.

#include <SDL.h>

#include <optional>

#include "player/Input.hpp"
#include "player/Math.hpp"

namespace desktop {

class InputMapper {
 public:
  // The window's size in the units SDL reports mouse positions in.
  InputMapper(int window_width, int window_height);

  // Adds what the event means to this frame's input; events that mean nothing to the player
  // are dropped.
  void add(const SDL_Event& event, player::FrameInput& input);

  [[nodiscard]] bool quit_requested() const { return quit_requested_; }
  [[nodiscard]] player::AppState app_state() const { return app_state_; }

 private:
  void window_event(const SDL_WindowEvent& event, player::FrameInput& input);
  void key_down(const SDL_KeyboardEvent& event, player::FrameInput& input) const;
  void wheel(const SDL_MouseWheelEvent& event, player::FrameInput& input) const;
  void finger(const SDL_TouchFingerEvent& event, player::FrameInput& input);
  void quit(player::FrameInput& input);
  void switch_to(player::AppState state, player::FrameInput& input);
  void resize(int window_width, int window_height);
  [[nodiscard]] player::Vec2 canvas_point(float window_x, float window_y) const;

  player::Vec2 window_size_;
  player::Affine canvas_from_window_;
  std::optional<SDL_FingerID> primary_finger_;
  player::AppState app_state_ = player::AppState::foreground;
  bool quit_requested_ = false;
};

}  // namespace desktop
