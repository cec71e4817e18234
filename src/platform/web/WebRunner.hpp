#pragma once
// The app in a browser tab: the canvas at the device's pixel ratio, the browser's events as the
// player's input, one frame each time the browser is about to paint, and a picture shown only when
// something visible changed. While the screen is still the frames come from a timer at the times
// the host's frame pacer gives (as in the window); the first input brings back a frame at each
// paint at once. The page's accessible copy of the screen and its hidden text field follow the
// player; the settings and the app's own files are kept in the browser's storage (see StoredFile).
// A share request goes to the browser's share function where there is one, and to the host's share
// sheet where there is none or the browser refused it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "host/FramePacer.hpp"
#include "platform/emulated/EmulatedAndroid.hpp"
#include "platform/web/AccessibleMirror.hpp"
#include "platform/web/FreshBytes.hpp"
#include "platform/web/WebFileExchange.hpp"
#include "platform/web/WebInput.hpp"
#include "player/Log.hpp"
#include "player/scene/ObjectId.hpp"
#include "player/services/Services.hpp"
#include "render/Picture.hpp"
#include "render/PixelRect.hpp"

namespace host {
class Host;
}

namespace web {

class WebRunner {
 public:
  static constexpr const char* data_directory = "/genesis";

  // Puts the stored settings file back into the data directory and keeps each save stored.
  // The files are kept in the browser's storage, each under its folder's and its own name.
  explicit WebRunner(const std::vector<std::filesystem::path>& kept_files);
  ~WebRunner();
  WebRunner(const WebRunner&) = delete;
  WebRunner& operator=(const WebRunner&) = delete;

  // What the browser lends the app: its clipboard, its tabs, its downloads and file chooser, and
  // its share function, behind the emulated Android objects of the share request.
  [[nodiscard]] player::Services services(const player::Log::Sink& log);

  // Draws the screen the host has built (host::Host::build_first_screen) into the canvas, then
  // calls `rest` once the browser has painted it, so that the first picture is on the screen
  // while the rest of the start goes on.
  void show_first_picture(host::Host& host, std::function<void()> rest);
  // Starts the frames; the runner and the host must live as long as the page.
  void run(host::Host& host);
  // One frame at a time in milliseconds of the page's clock. False once the app quit.
  bool step(host::Host& host, double now);

  [[nodiscard]] WebInput& input() { return input_; }
  // A press on an element of the accessible copy (see AccessibleMirror): a tap at its centre, or
  // for a drawer's close button, a drag that puts the drawer away.
  void activate(const host::Host& host, int element);
  // The browser's share function turned the last share down: the share sheet shows it instead.
  void share_refused();
  // The page has read the file of a pick (see WebFileExchange).
  void file_picked(int asked);
  // The page's size or pixel ratio changed: the canvas is fitted again before the next picture.
  void page_resized();
  // The canvas no longer shows the last picture: the next one is painted whole.
  void picture_lost();

  // For the browser's callbacks: the frame due now; the paint after the first picture is over.
  void frame(double now);
  void painted();

 private:
  // The page's clock (milliseconds) on the pacer's.
  [[nodiscard]] static host::FramePacer::Clock::time_point at(double milliseconds);
  void schedule(double now);
  void wake();
  void fit_canvas(host::Host& host);
  void follow_text_focus(const host::Host& host);
  void focus_field_under(const host::Host& host, player::Vec2 canvas_point);
  void focus_typing(const host::Host& host, player::ObjectId field);
  void share(const platform::SharedText& shared);
  // Answers whether it showed a picture.
  bool show(host::Host& host);
  void close_drawer(const player::Player& player);

  WebInput input_;
  AccessibleMirror mirror_;
  std::optional<platform::SharedText> last_shared_;
  WebFileExchange* file_exchange_ = nullptr;  // the host's, among the services it was lent
  // The canvas's whole size in device pixels, letterbox included, which input and the copy of the
  // screen are placed in; the picture holds only its content, where the content lies in it.
  int window_width_ = 0;
  int window_height_ = 0;
  render::PixelRect content_;
  // The picture's own memory, lent to it.
  std::vector<std::uint8_t, FreshBytes<std::uint8_t>> pixels_;
  render::Picture picture_;
  float pixels_per_css_pixel_ = 1.0F;
  player::ObjectId typing_for_ = player::no_object;
  bool canvas_fitted_ = false;
  host::Host* host_ = nullptr;
  // The page can always be woken, so a still page rests.
  host::FramePacer pacer_{host::FramePacer::Clock::time_point{}, host::FramePacer::Rest::when_still};
  std::uint64_t seen_revision_ = 0;
  bool stopped_ = false;
  std::optional<long> pending_timeout_;
  std::function<void()> after_first_paint_;
};

}  // namespace web
