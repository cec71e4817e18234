// The headless runner's script parser on any bytes: it parses or names a bad line, and every
// command it answers stays within what a run may ask for.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/Script.hpp"

namespace {

bool finite(player::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  try {
    const platform::Script script = platform::Script::parse(source);
    int line = 0;
    for (const platform::Command& c : script.commands()) {
      if (c.line <= line) std::abort();
      line = c.line;
      if (c.count < 0 || c.count > platform::Script::most_frames) std::abort();
      if (!(c.seconds >= 0.0F && c.seconds <= static_cast<float>(platform::Script::most_seconds))) std::abort();
      if (!finite(c.from) || !finite(c.to)) std::abort();
    }
  } catch (const platform::ScriptError&) {
  }
  return 0;
}
