/*
 * Passes offers and picks to the page, numbering each pick so that an answer to an older one is
 * dropped.
 */
#include "platform/web/WebFileExchange.hpp"

#include <utility>

#include "platform/web/Page.hpp"

namespace web {

bool WebFileExchange::offer(std::string_view name, std::string_view media_type, std::string_view bytes) {
  return page::offer_file(name, media_type, bytes);
}

void WebFileExchange::pick(std::string_view kinds, std::size_t most, Answer answer) {
  answer_ = std::move(answer);
  page::pick_file(kinds, most, ++asked_);
}

void WebFileExchange::picked(int asked) {
  if (asked != asked_ || !answer_) return;
  const Answer answer = std::move(answer_);
  // Emptied before the call, so a pick started inside the answer stays.
  answer_ = nullptr;
  answer(page::take_picked());
}

}  // namespace web
