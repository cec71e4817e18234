/*
 * Sorts an address by its prefix, matched case-sensitively: the store scheme ends in a log line,
 * the two web schemes reach the page, and the rest throws player::Failure to the caller.
 */
#include "platform/web/WebUrlOpener.hpp"

#include <string>

#include "platform/web/Page.hpp"
#include "player/Failure.hpp"

namespace web {
namespace {

bool is_web_address(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

void WebUrlOpener::open(std::string_view url) {
  if (url.starts_with("market:")) {
    log_.info("no store app in a browser; dropped " + std::string(url));
    return;
  }
  if (!is_web_address(url)) throw player::Failure("no page in a browser opens " + std::string(url));
  page::open_tab(url);
}

}  // namespace web
