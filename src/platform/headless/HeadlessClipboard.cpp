/*
 * Remembers the last copied text for text() and reports each copy; a copy is never refused.
 */
#include "platform/headless/HeadlessClipboard.hpp"

#include <nlohmann/json.hpp>

#include "platform/headless/EventOutput.hpp"

namespace platform {

bool HeadlessClipboard::set_text(std::string_view text) {
  text_ = text;
  output_.emit({{"event", "clipboard"}, {"text", text_}});
  return true;
}

}  // namespace platform
