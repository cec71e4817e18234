#pragma once
// Opens web addresses in a new tab of the browser. A store address ("market:") has no app to
// open it in a browser: it is logged and dropped. Anything else cannot be opened here.

#include <string_view>

#include "player/Log.hpp"
#include "player/services/UrlOpener.hpp"

namespace web {

class WebUrlOpener final : public player::UrlOpener {
 public:
  explicit WebUrlOpener(player::Log::Sink log) : log_(std::move(log)) {}

  void open(std::string_view url) override;

 private:
  player::Log log_;
};

}  // namespace web
