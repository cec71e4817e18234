#pragma once
// The app as the player sees it: its controller classes, its class-level state and the screen
// it starts on.

#include <nlohmann/json_fwd.hpp>

namespace player {
class ControllerRegistry;
}

namespace app {

inline constexpr const char* first_screen = "splash";

void register_controllers(player::ControllerRegistry& registry);
// Puts every class-level field back to its start value, as at a fresh start of the app.
void reset_state();
// Every class-level field by its class and name.
nlohmann::json state();

}  // namespace app
