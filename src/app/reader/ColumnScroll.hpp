#pragma once
// Moves the reading column's scroll bar, as a reader's drag would, to show one verse object:
// its top a little under the top of the view, or as near as the column's ends allow.

#include <string_view>

namespace player {
class Player;
}

namespace reader::column_scroll {

// Whether the whole of the verse object is inside the reading view.
[[nodiscard]] bool in_view(const player::Player& player, std::string_view verse);
// Whether the verse object lies wholly above the reading view, scrolled out of it at the top.
[[nodiscard]] bool above_view(const player::Player& player, std::string_view verse);
void bring_to_top(const player::Player& player, std::string_view verse);

}  // namespace reader::column_scroll
