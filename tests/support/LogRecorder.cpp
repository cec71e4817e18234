/*
 * Collects log lines in the order they arrive and gives back copies of their texts by level.
 */
#include "support/LogRecorder.hpp"

#include <string_view>

namespace support {

player::Log::Sink LogRecorder::sink() {
  return [this](player::LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); };
}

std::vector<std::string> LogRecorder::info_since(std::size_t mark) const {
  return texts_since(mark, player::LogLevel::info);
}

std::vector<std::string> LogRecorder::errors_since(std::size_t mark) const {
  return texts_since(mark, player::LogLevel::error);
}

std::vector<std::string> LogRecorder::texts_since(std::size_t mark, player::LogLevel level) const {
  std::vector<std::string> texts;
  // A mark is the line count at the time it was taken, hence the index of the next line written;
  // with none since, the list is empty.
  for (std::size_t i = mark; i < lines_.size(); ++i) {
    if (lines_[i].level == level) texts.push_back(lines_[i].text);
  }
  return texts;
}

}  // namespace support
