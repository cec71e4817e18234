// The go-to field's number reading against the C library's: white space, a sign, digits, white
// space, within 32 bits, and nothing else.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/navigation/DecimalInt.hpp"

namespace {

bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::optional<std::int32_t> by_strtol(const std::string& text) {
  if (text.find('\0') != std::string::npos) return std::nullopt;
  // strtol skips white space before a sign but takes a sign only once, as the reading does; a
  // digit must follow the sign directly.
  std::size_t at = 0;
  while (at < text.size() && white(text[at])) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  for (const char* rest = end; *rest != '\0'; ++rest) {
    if (!white(*rest)) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (navigation::read_decimal_int(text) != by_strtol(text)) std::abort();
  return 0;
}
