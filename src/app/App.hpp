#pragma once
// The app as a host takes it: its design data, its controller classes, its class-level state,
// the screen it starts on and the folder of its data.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace player {
class ControllerRegistry;
class DesignLibrary;
class Log;
}  // namespace player

namespace app {

inline constexpr const char* first_screen = "splash";
inline constexpr const char* data_folder = "genesis-reader";

// The screens' design data embedded in the program.
player::DesignLibrary designs();
void register_controllers(player::ControllerRegistry& registry);
// Puts every class-level field back to its start value, as at a fresh start of the app.
void reset_state();
// Every class-level field by its class and name.
nlohmann::json state();
// The files of open_data in the data directory, by name.
std::vector<std::string> data_files();
// Opens the reader's marks in the data directory.
void open_data(const std::filesystem::path& data_directory, const player::Log& log);
// The reader's marks, in book order.
nlohmann::json marks();
// Whether the dark look is on.
bool dark_look();

}  // namespace app
