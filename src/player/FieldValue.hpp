#pragma once
// A value that a screen's design data presets on a controller's field.

#include <cstdint>
#include <string>
#include <variant>

namespace player {

using FieldValue = std::variant<bool, std::int64_t, double, std::string>;

}  // namespace player
