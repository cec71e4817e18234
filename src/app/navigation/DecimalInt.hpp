#pragma once
// Reads a text as a decimal 32-bit integer the standard way: optional white space, an optional
// sign, one or more digits, optional white space, and nothing else. All ASCII; the value must fit
// 32 bits, which is checked without overflowing however long the text is.

#include <cstdint>
#include <optional>
#include <string_view>

namespace navigation {

std::optional<std::int32_t> read_decimal_int(std::string_view text);

}  // namespace navigation
