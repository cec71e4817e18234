#pragma once
// The app in a browser tab: the canvas at the device's pixel ratio, the browser's events as the
// player's input, one frame each time the browser is about to paint, and a picture shown only when
// something visible changed. After a second with no input and no change on screen the frames come
// ten a second from a timer, their frame time growing to match so that every sum of frame time
// stays true; the first input brings back a frame at each paint at once. The page's accessible copy of the screen and
// its hidden text field follow the player; the settings file is kept in the browser's storage (see StoredFile). A share
// request goes to the browser's share function where there is one, and to the app's own share
// panel where there is none or the browser refused it.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/emulated/EmulatedAndroid.hpp"
#include "platform/emulated/SharePanel.hpp"
#include "platform/web/AccessibleMirror.hpp"
#include "platform/web/WebClipboard.hpp"
#include "platform/web/WebInput.hpp"
#include "player/Log.hpp"
#include "player/scene/ObjectId.hpp"
#include "player/services/Services.hpp"
#include "render/Picture.hpp"

namespace host {
class Host;
}

namespace web {

class WebRunner {
 public:
  static constexpr const char* data_directory = "/genesis";
  // A frame after the tab was hidden counts as the wait planned for it and this much more at
  // most, so animations jump rather than fly off.
  static constexpr float longest_frame = 0.25F;
  // As in the window: after a still second frames come from a timer, ten a second; after three
  // the page rests, with a frame when something falls due or a call is handed over, and one a
  // second otherwise.
  static constexpr double settle_milliseconds = 1000.0;
  static constexpr double idle_period_milliseconds = 100.0;
  static constexpr double rest_milliseconds = 3000.0;
  static constexpr double rest_period_milliseconds = 1000.0;

  // Puts the stored settings file back into the data directory and keeps each save stored.
  explicit WebRunner(const std::filesystem::path& settings_file);
  ~WebRunner();
  WebRunner(const WebRunner&) = delete;
  WebRunner& operator=(const WebRunner&) = delete;

  // What the browser lends the app: its clipboard, its tabs and its share function, behind the
  // emulated Android objects of the share request.
  [[nodiscard]] player::Services services(const player::Log::Sink& log);

  // Starts the frames; the runner and the host must live as long as the page.
  void run(host::Host& host);
  // One frame at a time in milliseconds of the page's clock. False once the app quit.
  bool step(host::Host& host, double now);

  [[nodiscard]] WebInput& input() { return input_; }
  // A press on an element of the accessible copy (see AccessibleMirror): a tap at its centre.
  void activate(const host::Host& host, int element);
  // The browser's share function turned the last share down: the share panel shows it instead.
  void share_refused();
  // The page's size or pixel ratio changed: the canvas is fitted again before the next picture.
  void page_resized();

  // For the browser's callbacks: the frame due now.
  void frame(double now);

 private:
  void schedule(double now);
  [[nodiscard]] double timer_wait(double now) const;
  void wake();
  void fit_canvas();
  void follow_text_focus(const host::Host& host);
  void focus_field_under(const host::Host& host, player::Vec2 canvas_point);
  void focus_typing(const host::Host& host, player::ObjectId field);
  void share(const platform::SharedText& shared);
  void show(host::Host& host);

  WebInput input_;
  AccessibleMirror mirror_;
  WebClipboard panel_clipboard_;
  platform::SharePanel share_panel_{panel_clipboard_};
  std::optional<platform::SharedText> last_shared_;
  render::Picture picture_;
  render::Picture composed_;  // the app's picture with the share panel over it
  std::uint64_t drawn_panel_revision_ = 0;
  float pixels_per_css_pixel_ = 1.0F;
  std::optional<double> previous_frame_;
  player::ObjectId typing_for_ = player::no_object;
  bool canvas_fitted_ = false;
  host::Host* host_ = nullptr;
  double last_change_ = 0.0;
  bool idle_ = false;
  bool stopped_ = false;
  std::optional<long> pending_timeout_;
  double planned_wait_ = 0.0;  // milliseconds that the timer of the frame due waits; 0 at a paint
};

}  // namespace web
