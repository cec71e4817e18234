/*
 * Translates text alignments to names and back by searching one table, so both directions agree.
 * An unknown name gives nullopt for the caller to handle, while an alignment without a row is
 * named "upper_left".
 */
#include "player/widgets/TextStyleNames.hpp"

#include <array>
#include <utility>

namespace player {
namespace {

// A new row needs the count raised with it: too many rows do not compile.
constexpr std::array<std::pair<text::Alignment, std::string_view>, 9> names{{
    {text::Alignment::upper_left, "upper_left"},
    {text::Alignment::upper_center, "upper_center"},
    {text::Alignment::upper_right, "upper_right"},
    {text::Alignment::middle_left, "middle_left"},
    {text::Alignment::middle_center, "middle_center"},
    {text::Alignment::middle_right, "middle_right"},
    {text::Alignment::lower_left, "lower_left"},
    {text::Alignment::lower_center, "lower_center"},
    {text::Alignment::lower_right, "lower_right"},
}};

}  // namespace

std::string_view alignment_name(text::Alignment alignment) {
  for (const auto& [value, name] : names) {
    if (value == alignment) return name;
  }
  return "upper_left";
}

std::optional<text::Alignment> alignment_from_name(std::string_view name) {
  for (const auto& [value, known] : names) {
    if (known == name) return value;
  }
  return std::nullopt;
}

}  // namespace player
