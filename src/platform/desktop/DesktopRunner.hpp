#pragma once
// The app on a desktop: SDL's video, one window, and the frame loop that feeds the player
// SDL's events and presents what the renderer drew. Built before the heavy start-up (book,
// fonts) so that a machine without a display is told so at once.

#include <iosfwd>
#include <memory>

#include "platform/desktop/FramePacer.hpp"
#include "platform/desktop/SdlVideo.hpp"
#include "platform/desktop/SdlWindow.hpp"
#include "player/Input.hpp"
#include "render/Picture.hpp"

namespace player {
class Player;
}

namespace render {
class Renderer;
}

namespace desktop {

class InputMapper;

class DesktopRunner {
 public:
  static constexpr const char* title = "Gênesis";

  // Starts SDL and opens the window; when that fails, says so in one line on `errors`.
  explicit DesktopRunner(std::ostream& errors);

  [[nodiscard]] bool has_window() const { return window_ != nullptr; }

  // The frame loop, until the window closes or the player quits: 0 then, and 1 at once when
  // there is no window.
  int run(player::Player& player, render::Renderer& renderer);

 private:
  void gather(InputMapper& mapper, const FramePacer& pacer, player::FrameInput& input);
  void take(const SDL_Event& event, InputMapper& mapper, player::FrameInput& input);
  void follow_text_focus(const player::Player& player);
  void show(const player::Player& player, render::Renderer& renderer);

  SdlVideo video_;
  std::unique_ptr<SdlWindow> window_;
  render::Picture picture_;
  bool present_due_ = true;
  bool text_input_ = false;
};

}  // namespace desktop
