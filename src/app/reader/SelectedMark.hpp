#pragma once
// The mark that a selected verse carries beside its red text, for readers who do not tell red
// from black: a bar down the left edge of the verse object, its child "MarcaVerso".

#include <string_view>

namespace player {
class Object;
class Player;
}  // namespace player

namespace reader::selected_mark {

constexpr std::string_view name = "MarcaVerso";

// Puts the bar beside the verse unless it is there already.
void show(player::Player& player, player::Object& verse);
void clear(player::Player& player, const player::Object& verse);

}  // namespace reader::selected_mark
