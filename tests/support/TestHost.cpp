#include "support/TestHost.hpp"

#include <string>

namespace support {

host::AppDefinition scene_app(std::string_view objects, std::string_view assets) {
  host::AppDefinition app;
  app.designs = [objects = std::string(objects), assets = std::string(assets)] {
    player::DesignLibrary designs;
    designs.add_file("assets.json", assets);
    designs.add_file("scene.json", R"({"screen": "scene", "objects": [)" + objects + "]}");
    return designs;
  };
  app.first_screen = "scene";
  return app;
}

host::Host::Setup setup(host::AppDefinition app, const ScratchDirectory& data, LogRecorder* log) {
  host::Host::Setup setup;
  setup.app = std::move(app);
  setup.data_directory = data.path();
  if (log != nullptr) setup.log = log->sink();
  return setup;
}

}  // namespace support
