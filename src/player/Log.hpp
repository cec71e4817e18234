#pragma once
// The player's log: information and error lines, handed to whatever sink the platform gave
// (JSON lines headless, standard error on the desktop, a recorder in tests).

#include <functional>
#include <string>
#include <string_view>

namespace player {

enum class LogLevel { info, error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  explicit Log(Sink sink = {}) : sink_(std::move(sink)) {}

  void info(std::string_view line) const { write(LogLevel::info, line); }
  void error(std::string_view line) const { write(LogLevel::error, line); }

 private:
  void write(LogLevel level, std::string_view line) const {
    if (sink_) sink_(level, line);
  }
  Sink sink_;
};

}  // namespace player
