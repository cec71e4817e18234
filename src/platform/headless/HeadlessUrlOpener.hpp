#pragma once
// Nothing to open an address with: each address the app opens is an event on the output.

#include <string_view>

#include "player/services/UrlOpener.hpp"

namespace platform {

class EventOutput;

class HeadlessUrlOpener final : public player::UrlOpener {
 public:
  explicit HeadlessUrlOpener(EventOutput& output) : output_(output) {}

  void open(std::string_view url) override;

 private:
  EventOutput& output_;
};

}  // namespace platform
