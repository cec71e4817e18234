#pragma once
// Plays a script against the app without a window, at a fixed frame step. Every log line and
// every outside event is one JSON line on the output.

#include <nlohmann/json_fwd.hpp>
#include <ostream>

#include "platform/headless/Script.hpp"
#include "player/Input.hpp"
#include "render/Picture.hpp"

namespace platform {

class AppHost;

class HeadlessRunner {
 public:
  HeadlessRunner(AppHost& host, float frames_per_second, std::ostream& out)
      : host_(host), frame_time_(1.0F / frames_per_second), out_(out) {}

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

  AppHost& host_;
  float frame_time_;
  std::ostream& out_;
  render::Picture picture_;  // the last picture drawn; unchanged frames keep it
};

}  // namespace platform
