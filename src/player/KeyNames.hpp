#pragma once
// The names of the keys: design data writes them as button shortcuts ("Left"), headless scripts
// write them in lower case ("key left"). One table serves both and the inspect output.

#include <optional>
#include <string_view>

#include "player/Input.hpp"

namespace player {

std::string_view key_name(Key key);
// "Left" gives Key::left.
std::optional<Key> key_from_name(std::string_view name);
// "left" gives Key::left; only the name in lower case.
std::optional<Key> key_from_lower_case_name(std::string_view name);

}  // namespace player
