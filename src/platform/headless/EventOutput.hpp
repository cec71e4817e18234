#pragma once
// The headless run's standard output: one JSON line for every log line and every outside event
// (share request, opened address, screenshot, inspect result), and nothing else.

#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string_view>

#include "player/Log.hpp"

namespace platform {

class EventOutput {
 public:
  explicit EventOutput(std::ostream& out) : out_(out) {}

  void emit(const nlohmann::json& event);
  // A sink for the player's log that writes each line as a "log" event.
  [[nodiscard]] player::Log::Sink log_sink();

 private:
  std::ostream& out_;
  std::mutex mutex_;  // the speech thread reports the lines it reads too
};

}  // namespace platform
