/*
 * Checks an ad unit identifier against its fixed layout and words the complaint when it does not
 * fit; the test for test units builds on the same check.
 */
#include "platform/adnetwork/AdUnitForm.hpp"

#include <algorithm>

namespace adnetwork {
namespace {

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(std::string_view unit) {
  // Only printable ASCII is shown as it is, so a log line cannot be broken by the identifier.
  std::string out = "\"";
  for (const char c : unit) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      // The replacement works on bytes, so a character of two bytes in UTF-8 shows as two question
      // marks.
      out += '?';
    }
  }
  return out + "\"";
}

}  // namespace

std::optional<std::string> AdUnitForm::fault(std::string_view unit) {
  const std::size_t slash = prefix.size() + publisher_digits;
  // The slash is at index 11 + 16 = 27. The size is compared first, and the short-circuit then
  // keeps the index and both substr calls within the text.
  const bool well_formed = unit.size() == length && unit.starts_with(prefix) &&
                           all_digits(unit.substr(prefix.size(), publisher_digits)) && unit[slash] == '/' &&
                           all_digits(unit.substr(slash + 1));
  if (well_formed) return std::nullopt;
  return "Invalid ad unit identifier " + quoted(unit) + ": expected " + std::to_string(length) +
         " characters, the prefix \"" + std::string(prefix) + "\", " + std::to_string(publisher_digits) +
         " digits, a slash and " + std::to_string(unit_digits) + " digits.";
}

bool AdUnitForm::is_test_unit(std::string_view unit) {
  // A short text stops at the fault check, before substr could throw on it.
  return !fault(unit) && unit.substr(prefix.size(), publisher_digits) == test_publisher;
}

}  // namespace adnetwork
