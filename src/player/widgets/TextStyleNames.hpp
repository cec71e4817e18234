#pragma once
// The names that design data and the runner use for text settings.

#include <optional>
#include <string_view>

#include "text/TextStyle.hpp"

namespace player {

std::string_view alignment_name(text::Alignment alignment);
std::optional<text::Alignment> alignment_from_name(std::string_view name);

}  // namespace player
