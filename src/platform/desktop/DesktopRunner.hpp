#pragma once
// The app on a desktop: SDL's video, one window, and the frames that feed the player SDL's
// events and present what the renderer drew. Built before the heavy start-up (book, fonts) so
// that a machine without a display is told so at once.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "host/FramePacer.hpp"
#include "platform/desktop/InputMapper.hpp"
#include "platform/desktop/SdlVideo.hpp"
#include "platform/desktop/SdlWindow.hpp"
#include "platform/desktop/WakeSignal.hpp"
#include "player/Input.hpp"
#include "player/Log.hpp"
#include "player/services/Services.hpp"
#include "render/Picture.hpp"

namespace host {
class Host;
}

namespace desktop {

class SystemUrlOpener;

class DesktopRunner {
 public:
  static constexpr const char* title = "Gênesis";

  // Starts SDL and opens the window; when that fails, says so in one line on `errors`.
  explicit DesktopRunner(std::ostream& errors);

  [[nodiscard]] bool has_window() const { return window_ != nullptr; }

  // What the desktop lends the app: the system clipboard and the system's opener for addresses.
  // The runner must outlive them.
  [[nodiscard]] player::Services services();
  // Once the host is built: the emulated Android objects, whose share sheet is the host's.
  static void add_share_sheet(host::Host& host);
  // Log lines on `errors`, "info: " or "error: " first.
  [[nodiscard]] player::Log::Sink log_sink() const;

  // One frame: the events queued since the last one, the player's frame, and a picture when
  // something visible changed. False once the window closed or the app quit.
  bool step(host::Host& host);
  // Steps at 60 frames a second, slower while the screen is still (see host::FramePacer), until the
  // window closes or the app quits: 0 then, and 1 at once when there is no window.
  int run(host::Host& host);

 private:
  // Idle frames in a row that may skip looking at SDL's queue, at most.
  static constexpr int quiet_frames_between_looks = 9;

  // The steady clock's time, as the pacer takes it.
  [[nodiscard]] static host::FramePacer::Clock::time_point now();
  void wait_for_frame();
  // Answers whether any event came.
  bool gather(player::FrameInput& input);
  void follow_text_focus(const host::Host& host);
  // Answers whether it presented a picture.
  bool show(host::Host& host);
  void follow_surface(host::Host& host, SdlWindow::Size pixels);
  void present(const render::Picture& picture);
  void tell_how_pictures_go();

  std::ostream& errors_;
  SdlVideo video_;
  std::unique_ptr<SdlWindow> window_;
  std::optional<InputMapper> mapper_;
  host::FramePacer pacer_{now()};
  SystemUrlOpener* url_opener_ = nullptr;  // owned by the services handed out
  render::Picture picture_;
  std::uint64_t seen_revision_ = 0;
  std::optional<int> input_socket_;
  WakeSignal wake_;       // raised by a call handed over from another thread
  int quiet_frames_ = 0;  // idle frames since the last look at SDL's queue, after quiet waits
  bool present_due_ = true;
  bool surface_renewed_ = false;  // the window was resized since the picture took its surface
  bool text_input_ = false;
  bool told_how_pictures_go_ = false;
};

}  // namespace desktop
