#pragma once
// Plays a script against the app without a window, at a fixed frame step. Every log line and
// every outside event is one JSON line on the output.

#include <nlohmann/json_fwd.hpp>

#include "platform/headless/Script.hpp"
#include "player/Input.hpp"
#include "player/Services.hpp"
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

  // Answers the exit code: 0 when the script ran to its end or the app quit.
  int run(const Script& script);

 private:
  // Plays one command; answers false once the app has quit.
  bool play(const Command& command);
  bool frame(const player::FrameInput& input);
  bool frames(long count);
  bool tap(player::Vec2 at);
  bool drag(player::Vec2 from, player::Vec2 to, float seconds);
  void inspect(const std::string& name);
  void shot(const std::string& file);
  void emit(const nlohmann::json& event);

  host::Host& host_;
  float frame_time_;
  EventOutput& output_;
  render::Picture picture_;  // the last picture drawn; unchanged frames keep it
};

}  // namespace platform
