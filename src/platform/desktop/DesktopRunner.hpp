#pragma once
// The app on a desktop: SDL's video, one window, and the frames that feed the player SDL's
// events and present what the renderer drew. Built before the heavy start-up (book, fonts) so
// that a machine without a display is told so at once.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "platform/desktop/FramePacer.hpp"
#include "platform/desktop/InputMapper.hpp"
#include "platform/desktop/SdlClipboard.hpp"
#include "platform/desktop/SdlVideo.hpp"
#include "platform/desktop/SdlWindow.hpp"
#include "platform/desktop/WakeSignal.hpp"
#include "platform/emulated/SharePanel.hpp"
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

  // What the desktop lends the app: the system clipboard, the system's opener for addresses,
  // and the emulated Android objects, whose share sheet is the runner's share panel. The runner
  // must outlive them.
  [[nodiscard]] player::Services services();
  // Log lines on `errors`, "info: " or "error: " first.
  [[nodiscard]] player::Log::Sink log_sink() const;

  [[nodiscard]] const platform::SharePanel& share_panel() const { return share_panel_; }

  // One frame: the events queued since the last one, the player's frame, and a picture when
  // something visible changed. False once the window closed or the app quit.
  bool step(host::Host& host);
  // Steps at 60 frames a second, slower while the screen is still (see FramePacer), until the
  // window closes or the app quits: 0 then, and 1 at once when there is no window.
  int run(host::Host& host);

 private:
  // Idle frames in a row that may skip looking at SDL's queue, at most.
  static constexpr int quiet_frames_between_looks = 9;

  void wait_for_frame();
  // When the app next has something to do that no input brings about, on the frame clock.
  [[nodiscard]] static std::optional<FramePacer::Clock::time_point> next_due(const host::Host& host,
                                                                             FramePacer::Clock::time_point now);
  // Answers whether any event came.
  bool gather(player::FrameInput& input);
  void follow_text_focus(const host::Host& host);
  // Answers whether it presented a picture.
  bool show(host::Host& host);
  void present(const render::Picture& picture);

  std::ostream& errors_;
  SdlVideo video_;
  std::unique_ptr<SdlWindow> window_;
  std::optional<InputMapper> mapper_;
  FramePacer pacer_{FramePacer::Clock::now()};
  SdlClipboard panel_clipboard_;
  platform::SharePanel share_panel_{panel_clipboard_};
  SystemUrlOpener* url_opener_ = nullptr;  // owned by the services handed out
  render::Picture picture_;
  render::Picture composed_;  // the app's picture with the share panel over it
  std::uint64_t drawn_panel_revision_ = 0;
  std::uint64_t seen_revision_ = 0;
  std::optional<int> input_socket_;
  WakeSignal wake_;       // raised by a call handed over from another thread
  int quiet_frames_ = 0;  // idle frames since the last look at SDL's queue, after quiet waits
  bool present_due_ = true;
  bool text_input_ = false;
};

}  // namespace desktop
