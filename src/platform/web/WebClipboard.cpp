/*
 * Copies text through the page, remembering it only when that succeeds.
 */
#include "platform/web/WebClipboard.hpp"

#include "platform/web/Page.hpp"

namespace web {

bool WebClipboard::set_text(std::string_view text) {
  if (!page::copy_text(text)) return false;
  text_ = text;
  return true;
}

}  // namespace web
