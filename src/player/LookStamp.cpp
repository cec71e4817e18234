/*
 * Stores a look with the revision read after applying it, so the step's own changes leave holds
 * true.
 */
#include "player/LookStamp.hpp"

#include "player/Player.hpp"

namespace player {

bool LookStamp::holds(const Player& player, std::uint64_t look) const {
  return revision_ == player.look_revision() && look_ == look;
}

void LookStamp::applied(const Player& player, std::uint64_t look) {
  look_ = look;
  revision_ = player.look_revision();
}

}  // namespace player
