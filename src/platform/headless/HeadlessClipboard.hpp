#pragma once
// A clipboard of the run's own: it keeps the text, and each copy is an event on the output.

#include <string>
#include <string_view>

#include "player/services/Clipboard.hpp"

namespace platform {

class EventOutput;

class HeadlessClipboard final : public player::Clipboard {
 public:
  explicit HeadlessClipboard(EventOutput& output) : output_(output) {}

  bool set_text(std::string_view text) override;
  [[nodiscard]] std::string text() const override { return text_; }

 private:
  EventOutput& output_;
  std::string text_;
};

}  // namespace platform
