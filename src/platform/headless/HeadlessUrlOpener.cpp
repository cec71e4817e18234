/*
 * Turns each request to open an address into one open_url event, and launches nothing.
 */
#include "platform/headless/HeadlessUrlOpener.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/headless/EventOutput.hpp"

namespace platform {

void HeadlessUrlOpener::open(std::string_view url) { output_.emit({{"event", "open_url"}, {"url", std::string(url)}}); }

}  // namespace platform
