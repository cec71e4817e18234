#pragma once
// The stored bookmark as the app reads it back. The store answers 0 for what was never saved;
// a value that the app itself can never have written (a damaged or hand-edited file) is replaced
// by its default and logged, and everything else is used as stored.

#include <cstdint>

namespace player {
class Player;
}

namespace navigation::bookmark {

inline constexpr const char* chapter_key = "capitulo";
inline constexpr const char* scroll_key = "versiculo";
inline constexpr const char* font_key = "fonte";
inline constexpr std::int32_t default_font_size = 40;
inline constexpr std::int32_t largest_font_size = 200;
inline constexpr float top_of_chapter = 1.0F;

// Chapter index 0 to 49; 0 when absent or out of range.
std::int32_t chapter(const player::Player& player);
// The same, without the log line for a value out of range: for saying where the bookmark leads.
std::int32_t chapter_quietly(const player::Player& player);
// Font size from 1 to 200 as stored; 40 when absent or out of range.
std::int32_t font_size(const player::Player& player);
// Scroll value from 0 to 1 as stored; 1, the top of the chapter, when absent, out of range or not
// a number: with nothing saved the first chapter opens where a reader starts it.
float scroll_value(const player::Player& player);

}  // namespace navigation::bookmark
