/*
 * Keeps one factory per class name and runs it anew for each make; an unknown name throws
 * DesignError, so a caller that can do without asks knows() first.
 */
#include "player/ControllerRegistry.hpp"

#include "player/Controller.hpp"
#include "player/Failure.hpp"

namespace player {

// A name added twice keeps the later factory.
void ControllerRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool ControllerRegistry::knows(std::string_view name) const { return factories_.contains(name); }

std::unique_ptr<Controller> ControllerRegistry::make(std::string_view name) const {
  const auto found = factories_.find(name);
  if (found == factories_.end()) throw DesignError("no controller class named \"" + std::string(name) + "\"");
  return found->second();
}

}  // namespace player
