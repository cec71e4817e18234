#pragma once
// One run of the app inside the test process: the real screens, fonts and book on a data
// directory of the test's choosing, every log line kept, and the headless runner with its
// services (the simulated ad network among them, its full-screen ads closing after a second) to
// play script lines at 60 frames per second.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.hpp"
#include "platform/headless/EventOutput.hpp"
#include "player/Input.hpp"
#include "player/Math.hpp"
#include "support/LogRecorder.hpp"

namespace player {
class AdClient;
class Object;
class Scrollbar;
}  // namespace player

class AppSession {
 public:
  static constexpr float frame_time = 1.0F / 60.0F;

  explicit AppSession(const std::filesystem::path& data_directory);
  // The setup as the headless runner makes it, changed by the test before the host is built.
  AppSession(const std::filesystem::path& data_directory, const std::function<void(host::Host::Setup&)>& adjust);
  // With an ad client given, it serves the app in place of the simulated network.
  AppSession(const std::filesystem::path& data_directory, std::unique_ptr<player::AdClient> ads);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  [[nodiscard]] player::Player& player() { return host_->player(); }
  [[nodiscard]] host::Host& host() { return *host_; }
  [[nodiscard]] player::Object& get(std::string_view name) { return player().get(name); }

  // Plays script lines through the headless runner; answers the events it wrote.
  std::vector<nlohmann::json> play(std::string_view script);
  void tick(const player::FrameInput& input = {}, float seconds = frame_time);
  // A call after every frame that play or tick runs from now on.
  void observe_frames(std::function<void()> after_each) { after_each_frame_ = std::move(after_each); }
  void frames(int count);
  // Runs the splash to the home screen, taps the chapter's button and lets the build finish.
  void open_chapter(int number);
  // Scrolls the home screen's chapter list until the chapter's button is in view, as a thumb would.
  void show_chapter_button(int number);
  // Frames until the reading page rests with its column complete.
  void finish_build();

  [[nodiscard]] player::Scrollbar& reading_bar();
  // Moves the reading column to a scroll value, as a drag of its bar would, and lays it out.
  void scroll_to(float value);

  // Log lines written since a mark taken with mark().
  [[nodiscard]] std::size_t mark() const { return log_.mark(); }
  [[nodiscard]] std::vector<std::string> info_since(std::size_t mark) const { return log_.info_since(mark); }
  [[nodiscard]] std::vector<std::string> errors_since(std::size_t mark) const { return log_.errors_since(mark); }

 private:
  void start(const std::filesystem::path& data_directory, const std::function<void(host::Host::Setup&)>& adjust,
             std::unique_ptr<player::AdClient> ads);

  support::LogRecorder log_;
  std::ostringstream events_;
  platform::EventOutput output_{events_};
  std::unique_ptr<host::Host> host_;
  std::function<void()> after_each_frame_;
};

// A float as a log line writes it; a test failure when the text is anything else.
float float_from(const std::string& text);
// The object's rect on the canvas, in world units.
player::Rect world_box(const player::Object& object);
// The contrast ratio of two opaque colours, from 1 to 21, as the accessibility guidelines give it.
float contrast(player::Color a, player::Color b);
// Every object of the active screen whose name starts with the prefix, anywhere in the tree.
std::vector<const player::Object*> objects_named_like(const player::Player& player, std::string_view prefix);
