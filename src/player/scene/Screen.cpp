#include "player/scene/Screen.hpp"

#include "player/scene/Object.hpp"

namespace player {

Screen::Screen(std::string name) : name_(std::move(name)) {}

Screen::~Screen() = default;

}  // namespace player
