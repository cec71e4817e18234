#include "platform/desktop/DesktopRunner.hpp"

#include <SDL.h>

#include <ostream>
#include <thread>

#include "platform/desktop/InputMapper.hpp"
#include "player/EventSystem.hpp"
#include "player/Player.hpp"
#include "render/Renderer.hpp"

namespace desktop {

using Clock = FramePacer::Clock;

namespace {

// The window's content is gone and must be shown again, although nothing in it changed.
bool uncovers(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT &&
         (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED);
}

}  // namespace

DesktopRunner::DesktopRunner(std::ostream& errors) {
  if (video_.started()) window_ = SdlWindow::open(title);
  if (!window_) {
    errors << "genesis: cannot open a window (" << SDL_GetError()
           << "); run \"genesis --headless --script FILE\" to play a script without a display\n";
  }
}

int DesktopRunner::run(player::Player& player, render::Renderer& renderer) {
  if (!window_) return 1;
  // SDL starts with text input on; the keyboard should only type while a field has focus.
  SDL_StopTextInput();
  text_input_ = false;
  const SdlWindow::Size size = window_->size();
  InputMapper mapper(size.width, size.height);
  FramePacer pacer(Clock::now());
  player::FrameInput input;
  while (true) {
    gather(mapper, pacer, input);
    player.tick(input, pacer.begin_frame(Clock::now()));
    if (mapper.quit_requested() || player.quit_requested()) return 0;
    input.clear();
    follow_text_focus(player);
    show(player, renderer);
  }
}

// Sleeps until the frame is due, then takes everything queued. The frame uses its input only when
// it starts, so waking for each event as it comes would show nothing sooner; and on X11 every
// look at SDL's queue is a round of reads on the display's socket, so one look a frame keeps a
// still screen cheap.
void DesktopRunner::gather(InputMapper& mapper, const FramePacer& pacer, player::FrameInput& input) {
  std::this_thread::sleep_until(pacer.due());
  SDL_Event event;
  while (!mapper.quit_requested() && SDL_PollEvent(&event) != 0) take(event, mapper, input);
}

void DesktopRunner::take(const SDL_Event& event, InputMapper& mapper, player::FrameInput& input) {
  if (uncovers(event)) present_due_ = true;
  mapper.add(event, input);
}

void DesktopRunner::follow_text_focus(const player::Player& player) {
  const bool wanted = player.events().focused_field() != player::no_object;
  if (wanted == text_input_) return;
  text_input_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void DesktopRunner::show(const player::Player& player, render::Renderer& renderer) {
  if (window_->minimised()) return;
  const std::optional<SdlWindow::Size> pixels = window_->pixel_size();
  if (!pixels) return;
  if (pixels->width != picture_.width || pixels->height != picture_.height) {
    picture_.resize(pixels->width, pixels->height);
    present_due_ = true;
  }
  const bool drew = renderer.draw(player, picture_);
  if (drew || present_due_) present_due_ = !window_->present(picture_);
}

}  // namespace desktop
