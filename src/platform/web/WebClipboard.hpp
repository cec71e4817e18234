#pragma once
// The browser's clipboard, written through the page. Scripts may not read it without asking the
// user, so the text it holds is the last one this program put there.

#include <string>
#include <string_view>

#include "player/services/Clipboard.hpp"

namespace web {

class WebClipboard final : public player::Clipboard {
 public:
  bool set_text(std::string_view text) override;
  [[nodiscard]] std::string text() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace web
