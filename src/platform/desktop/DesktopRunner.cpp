#include "platform/desktop/DesktopRunner.hpp"

#include <SDL.h>
#include <poll.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <ostream>
#include <thread>

#include "host/Host.hpp"
#include "platform/desktop/ProgramPages.hpp"
#include "platform/desktop/SdlAudioOutput.hpp"
#include "platform/desktop/SdlClipboard.hpp"
#include "platform/desktop/SdlScreenSaver.hpp"
#include "platform/desktop/SystemUrlOpener.hpp"
#include "platform/emulated/EmulatedAndroid.hpp"
#include "platform/speech/SpeechWorker.hpp"
#include "platform/speech/SystemVoice.hpp"
#include "player/EventSystem.hpp"
#include "player/Player.hpp"
#include "render/Renderer.hpp"

namespace desktop {

using host::FramePacer;
using Clock = FramePacer::Clock;

namespace {

// The window's content is gone and must be shown again, although nothing in it changed.
bool uncovers(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT &&
         (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED);
}

// The window's surface is made anew, and with it the pixels lent to the picture.
bool resizes(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT &&
         (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED);
}

// Start-up and a change of screen free much at once (the design data read, a chapter's layouts),
// which glibc's allocator keeps in the process until it is asked to hand it back; and they touch
// code and built-in data that a still screen does not use again.
void hand_back_free_memory(host::Host& host) {
  host.renderer().let_go_of_kept_shapes();
  host.fonts().let_go_of_freetype_faces();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  ProgramPages::let_go_of_read_only();
}

}  // namespace

DesktopRunner::DesktopRunner(std::ostream& errors) : errors_(errors) {
  if (video_.started()) window_ = SdlWindow::open(title);
  if (!window_) {
    errors << "genesis: cannot open a window (" << SDL_GetError()
           << "); run \"genesis --headless --script FILE\" to play a script without a display\n";
    return;
  }
  tell_how_pictures_go();
  const SdlWindow::Size size = window_->size();
  mapper_.emplace(size.width, size.height);
  input_socket_ = window_->input_socket();
  // SDL starts with text input on; the keyboard should only type while a field has focus.
  SDL_StopTextInput();
  // SDL holds the screen saver off from its start; the app asks for that only where it reads.
  SdlScreenSaver{}.hold_off(false);
}

player::Services DesktopRunner::services() {
  player::Services services;
  services.clipboard = std::make_unique<SdlClipboard>();
  services.screen_saver = std::make_unique<SdlScreenSaver>();
  if (auto voice = speech::system_voice()) {
    services.speech = std::make_unique<speech::SpeechWorker>(std::move(voice), std::make_unique<SdlAudioOutput>());
  }
  auto opener = std::make_unique<SystemUrlOpener>(log_sink());
  url_opener_ = opener.get();
  services.url_opener = std::move(opener);
  return services;
}

void DesktopRunner::add_share_sheet(host::Host& host) {
  host.services().bridge = std::make_unique<platform::EmulatedAndroid>(
      [&sheet = host.share_sheet()](const platform::SharedText& shared) { sheet.show(shared.text); });
}

Clock::time_point DesktopRunner::now() { return FramePacer::at(std::chrono::steady_clock::now().time_since_epoch()); }

player::Log::Sink DesktopRunner::log_sink() const {
  return [&errors = errors_](player::LogLevel level, std::string_view line) {
    errors << (level == player::LogLevel::info ? "info: " : "error: ") << line << '\n';
  };
}

int DesktopRunner::run(host::Host& host) {
  if (!window_) return 1;
  // Resting needs a wait that input and handed-over calls both end.
  const bool wakeable = input_socket_ && wake_.descriptor() >= 0;
  pacer_ = FramePacer(now(), wakeable ? FramePacer::Rest::when_still : FramePacer::Rest::never);
  host.player().scheduler().set_waker([&wake = wake_] { wake.raise(); });
  do {
    wait_for_frame();
  } while (step(host));
  return 0;
}

// At the full rate the frame uses its input only when it starts, so waking for each event as it
// comes would show nothing sooner; and on X11 every look at SDL's queue is a round of reads on the
// display's socket, so one look a frame keeps a still screen cheap. At the idle rate the first
// event wakes the loop at once, so input is answered as fast as ever. Where the window system's
// socket can be watched, an idle frame after a wait in which nothing arrived on it skips the look
// at SDL's queue altogether, but not for longer than a second.
void DesktopRunner::wait_for_frame() {
  if (!pacer_.idle()) {
    std::this_thread::sleep_for(pacer_.wait(now()));
    return;
  }
  const int wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(pacer_.wait(now())).count());
  if (!input_socket_) {
    if (wait > 0) SDL_WaitEventTimeout(nullptr, wait);
    return;
  }
  std::array<pollfd, 2> watched{pollfd{*input_socket_, POLLIN, 0}, pollfd{wake_.descriptor(), POLLIN, 0}};
  const int ready = ::poll(watched.data(), watched.size(), wait);
  if ((watched[1].revents & POLLIN) != 0) wake_.clear();
  const bool quiet = ready >= 0 && watched[0].revents == 0;
  // Rest frames come a second apart: each of them looks.
  quiet_frames_ = quiet && !pacer_.resting() && quiet_frames_ < quiet_frames_between_looks ? quiet_frames_ + 1 : 0;
}

bool DesktopRunner::step(host::Host& host) {
  if (!window_) return false;
  player::FrameInput input;
  const bool events = gather(input);
  player::Player& player = host.player();
  player.tick(input, pacer_.begin_frame(now()));
  if (url_opener_ != nullptr) url_opener_->collect();
  if (mapper_->quit_requested() || player.quit_requested()) return false;
  follow_text_focus(host);
  const bool presented = show(host);
  const bool changed = events || presented || player.animating() || player.look_revision() != seen_revision_;
  seen_revision_ = player.look_revision();
  // A frame that changed something keeps the full rate, whatever falls due.
  const Clock::time_point ended = now();
  const bool was_idle = pacer_.idle();
  pacer_.end_frame(ended, changed, changed ? std::nullopt : FramePacer::next_due(player, ended));
  // A screen that has just come to rest has what it holds for a while.
  if (pacer_.idle() && !was_idle) hand_back_free_memory(host);
  return true;
}

bool DesktopRunner::gather(player::FrameInput& input) {
  if (quiet_frames_ > 0 && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) return false;
  SDL_Event event;
  bool any = false;
  while (!mapper_->quit_requested() && SDL_PollEvent(&event) != 0) {
    // Of the window system's own events, only one that says a shift lost pixels matters.
    if (event.type == SDL_SYSWMEVENT) {
      if (SdlWindow::lost_shifted_pixels(event)) present_due_ = true;
      continue;
    }
    any = true;
    if (uncovers(event)) present_due_ = true;
    if (resizes(event)) surface_renewed_ = true;
    mapper_->add(event, input);
  }
  return any;
}

void DesktopRunner::follow_text_focus(const host::Host& host) {
  const bool wanted = host.player().events().focused_field() != player::no_object;
  if (wanted == text_input_) return;
  text_input_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool DesktopRunner::show(host::Host& host) {
  if (window_->minimised()) return false;
  const std::optional<SdlWindow::Size> pixels = window_->pixel_size();
  if (!pixels) return false;
  follow_surface(host, *pixels);
  window_->ready_to_draw();
  render::Renderer& renderer = host.renderer();
  const bool shifts = window_->shifts_pixels();
  renderer.keep_pictures_in(shifts ? render::Renderer::Keeper::output : render::Renderer::Keeper::picture);
  // Where the window keeps the picture, the program's holds only what was last painted.
  if (present_due_ && shifts) renderer.forget();
  const bool drew = renderer.draw(host.player(), picture_);
  if (!drew && !present_due_) return false;
  // A window that shows the last picture in full takes only what changed since.
  if (drew && !present_due_) {
    present_due_ = shifts ? !window_->present(picture_, renderer.shifts(), renderer.painted())
                          : !window_->present(picture_, renderer.changed());
  } else {
    present(picture_);
  }
  return true;
}

// The renderer draws straight into the window's pixels where they are stored as a picture's are
// (on X11 an image in memory shared with the display server, so no second copy of the screen is
// held); elsewhere into a picture of its own, which each present converts into the surface.
void DesktopRunner::follow_surface(host::Host& host, SdlWindow::Size pixels) {
  const std::span<std::uint8_t> surface = window_->surface_pixels();
  tell_how_pictures_go();
  const bool same_size = pixels.width == picture_.width && pixels.height == picture_.height;
  const bool lent = !picture_.lent.empty();
  if (!surface.empty()) {
    if (lent && same_size && !surface_renewed_ && surface.data() == picture_.pixels()) return;
    picture_.lend(pixels.width, pixels.height, surface);
    host.renderer().forget();
  } else {
    if (!lent && same_size) return;
    picture_.resize(pixels.width, pixels.height);
  }
  surface_renewed_ = false;
  picture_.channels = window_->channels();
  present_due_ = true;
}

// Once, when the picture goes through SDL's window surface: on X11 that costs a round trip to the
// server on every present.
void DesktopRunner::tell_how_pictures_go() {
  if (told_how_pictures_go_ || window_->why_not_shared().empty()) return;
  told_how_pictures_go_ = true;
  errors_ << "info: the window shows its pictures through SDL's window surface: " << window_->why_not_shared() << '\n';
}

void DesktopRunner::present(const render::Picture& picture) { present_due_ = !window_->present(picture); }

}  // namespace desktop
