/*
 * Writes every event as one line of JSON under a lock, so lines from different threads never run
 * into each other.
 */
#include "platform/headless/EventOutput.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

void EventOutput::emit(const nlohmann::json& event) {
  const std::lock_guard lock(mutex_);
  // Bytes that are not valid UTF-8 are replaced, where dump would otherwise throw.
  out_ << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

player::Log::Sink EventOutput::log_sink() {
  // The sink keeps this, so the EventOutput must outlive it.
  return [this](player::LogLevel level, std::string_view line) {
    emit(
        {{"event", "log"}, {"level", level == player::LogLevel::info ? "info" : "error"}, {"text", std::string(line)}});
  };
}

}  // namespace platform
