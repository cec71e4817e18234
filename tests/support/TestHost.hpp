#pragma once
// Hosts for tests and benchmarks, built the way every backend builds one, with what the test
// wants injected: design data of its own, a scratch data directory, a log recorder, fake
// services or text metrics.

#include <memory>
#include <string_view>

#include "host/AppDefinition.hpp"
#include "host/Host.hpp"
#include "support/LogRecorder.hpp"
#include "support/ScratchDirectory.hpp"

namespace support {

// An app of one screen, "scene", made of these objects (the inside of a JSON array), with no
// controllers and no class-level state.
host::AppDefinition scene_app(std::string_view objects, std::string_view assets = "{}");

// A host's setup with its data in the directory and its log lines in the recorder (or nowhere).
host::Host::Setup setup(host::AppDefinition app, const ScratchDirectory& data, LogRecorder* log = nullptr);

// A finger's tap on the named object's centre: pressed in one 60 Hz frame, released in the next.
void tap(host::Host& host, std::string_view name);

}  // namespace support
