#pragma once
// Keeps every line that the player's log writes, for a test to read.

#include <cstddef>
#include <string>
#include <vector>

#include "player/Log.hpp"

namespace support {

struct LogLine {
  player::LogLevel level;
  std::string text;
};

class LogRecorder {
 public:
  LogRecorder() = default;
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // A sink that writes here; the recorder must outlive whatever holds it.
  [[nodiscard]] player::Log::Sink sink();

  [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
  // A place in the log, for the lines written after it.
  [[nodiscard]] std::size_t mark() const { return lines_.size(); }
  [[nodiscard]] std::vector<std::string> info_since(std::size_t mark) const;
  [[nodiscard]] std::vector<std::string> errors_since(std::size_t mark) const;
  [[nodiscard]] std::vector<std::string> errors() const { return errors_since(0); }

 private:
  [[nodiscard]] std::vector<std::string> texts_since(std::size_t mark, player::LogLevel level) const;

  std::vector<LogLine> lines_;
};

}  // namespace support
