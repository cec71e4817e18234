/*
 * The base behaviour of a controller: it refuses presets and reaches the player through a pointer
 * that starts null and only Player can set, so a constructor must not call log().
 */
#include "player/Controller.hpp"

#include "player/Failure.hpp"
#include "player/Player.hpp"
#include "player/widgets/Button.hpp"

namespace player {

void Controller::preset(std::string_view field, const FieldValue& /*value*/) {
  throw DesignError("controller " + class_name_ + " has no field \"" + std::string(field) + "\"");
}

void Controller::listen(Button& button, std::function<void()> call) const { button.add_listener(id_, std::move(call)); }

const Log& Controller::log() const { return player_->log(); }

}  // namespace player
