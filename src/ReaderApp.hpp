#pragma once
// The Genesis reader as a host takes it: the app's screens, controllers, class-level state,
// first screen and data folder. The program and its tests hand this to their host.

#include "host/AppDefinition.hpp"

namespace genesis {

host::AppDefinition reader_app();

}  // namespace genesis
