/*
 * Constructs and destroys a screen where Object is a complete type.
 */
#include "player/Screen.hpp"

#include "player/Object.hpp"

namespace player {

Screen::Screen(std::string name) : name_(std::move(name)) {}

Screen::~Screen() = default;

}  // namespace player
