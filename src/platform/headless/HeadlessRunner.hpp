#pragma once
// Plays a script against the app without a window, at a fixed frame step. Every log line and
// every outside event is one JSON line on the output.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <utility>

#include "platform/adnetwork/NetworkSettings.hpp"
#include "platform/headless/Script.hpp"
#include "player/Input.hpp"
#include "player/services/Services.hpp"
#include "render/Picture.hpp"

namespace host {
class Host;
}

namespace platform {

class EventOutput;

class HeadlessRunner {
 public:
  HeadlessRunner(host::Host& host, float frames_per_second, EventOutput& output)
      : host_(host), frame_time_(1.0F / frames_per_second), output_(output) {}

  // What a run without a window lends the app: a clipboard of its own, an address opener that
  // only reports, and the emulated Android objects whose share sheet is a "share" event; all of
  // them write their events on the output.
  [[nodiscard]] static player::Services services(EventOutput& output);
  // Once the host is built: the simulated ad network, reporting on the output. A full-screen ad
  // closes by itself after the settings' ad_seconds (so that scripts written without ads in mind
  // still drive the app).
  static void add_ad_network(host::Host& host, const adnetwork::NetworkSettings& settings, EventOutput& output);

  // Answers the exit code: 0 when the script ran to its end or the app quit, 1 when a command
  // failed on the way (a screenshot or a reading's audio that could not be written); the run goes
  // on after it.
  int run(const Script& script);
  // A call after every frame, once the frame's work is done (tests look at each picture there).
  void observe_frames(std::function<void()> after_each) { after_each_frame_ = std::move(after_each); }

 private:
  // Plays one command; answers false once the app has quit.
  bool play(const Command& command);
  bool frame(const player::FrameInput& input);
  bool frames(long count);
  bool tap(player::Vec2 at);
  bool drag(player::Vec2 from, player::Vec2 to, float seconds);
  bool close_ad();
  void set_ad_outcome(const std::string& outcome);
  void inspect(const std::string& name);
  void shot(const std::string& file);
  void write_speech(const std::string& file);
  void emit(const nlohmann::json& event);

  host::Host& host_;
  float frame_time_;
  EventOutput& output_;
  render::Picture picture_;  // the last picture drawn; unchanged frames keep it
  std::function<void()> after_each_frame_;
  bool failed_ = false;
};

}  // namespace platform
