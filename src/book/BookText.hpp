#pragma once

#include <span>
#include <string_view>

namespace book {

inline constexpr int chapter_count = 50;

// Heading then verses of chapter `number` (1..chapter_count), each string in its final form
// ("Gênesis 3\n", "1 text \n", ...). The strings live in the binary for the life of the
// program, so views onto them never dangle. Throws std::out_of_range for any other number.
std::span<const std::string_view> chapter_text(int number);

// How the app names the translation it shows.
std::string_view translation_credit();

}  // namespace book
