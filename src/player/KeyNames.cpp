/*
 * Translates between Key values and their names by walking one table in either direction; a key
 * outside the table gives an empty name, an unknown name gives nullopt.
 */
#include "player/KeyNames.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace player {
namespace {

constexpr std::array<std::pair<Key, std::string_view>, 6> names{{
    {Key::left, "Left"},
    {Key::right, "Right"},
    {Key::up, "Up"},
    {Key::down, "Down"},
    {Key::backspace, "Backspace"},
    {Key::enter, "Enter"},
}};

char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lowers the table's name but not the word: "left" matches "Left", while "Left" does not, since
// 'L' differs from 'l'. The four-iterator equal compares lengths too, so "lef" fails.
bool is_lower_case_of(std::string_view word, std::string_view name) {
  return std::equal(word.begin(), word.end(), name.begin(), name.end(),
                    [](char w, char n) { return w == lower_case(n); });
}

}  // namespace

std::string_view key_name(Key key) {
  for (const auto& [value, name] : names) {
    if (value == key) return name;
  }
  return "";
}

std::optional<Key> key_from_name(std::string_view name) {
  for (const auto& [value, known] : names) {
    if (known == name) return value;
  }
  return std::nullopt;
}

std::optional<Key> key_from_lower_case_name(std::string_view name) {
  for (const auto& [value, known] : names) {
    if (is_lower_case_of(name, known)) return value;
  }
  return std::nullopt;
}

}  // namespace player
