/*
 * Holds a screen's root objects in order and passes their ownership in and out.
 */
#include "player/scene/Screen.hpp"

#include <algorithm>

#include "player/scene/Object.hpp"

namespace player {

Screen::Screen(std::string name) : name_(std::move(name)) {}

Screen::~Screen() = default;

void Screen::add_root(std::unique_ptr<Object> root) { roots_.push_back(std::move(root)); }

// The root must be one of this screen's. The remaining roots keep their order, on which tree order
// rests.
std::unique_ptr<Object> Screen::take_root(const Object& root) {
  const auto found = std::find_if(roots_.begin(), roots_.end(), [&root](const auto& o) { return o.get() == &root; });
  std::unique_ptr<Object> taken = std::move(*found);
  roots_.erase(found);
  return taken;
}

void Screen::clear() { roots_.clear(); }

}  // namespace player
