/*
 * Walks the text once with a single index; each stage moves it on, and the number counts only if
 * it ends at the text's end.
 */
#include "app/navigation/DecimalInt.hpp"

namespace navigation {
namespace {

bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::int32_t> read_decimal_int(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && white(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::size_t first_digit = at;
  // The magnitude is kept within the range of the sign's limit: 2147483647 or 2147483648.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  // 64 bits hold the step past the limit: at most 2147483648 * 10 + 9 before the check ends the
  // loop.
  std::int64_t magnitude = 0;
  while (at < text.size() && digit(text[at])) {
    magnitude = magnitude * 10 + (text[at++] - '0');
    if (magnitude > limit) return std::nullopt;
  }
  // No digit was read, as in "" or "-".
  if (at == first_digit) return std::nullopt;
  while (at < text.size() && white(text[at])) ++at;
  if (at != text.size()) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace navigation
