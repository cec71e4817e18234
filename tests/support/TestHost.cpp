/*
 * Turns a test's JSON fragments into an app and a host setup, and plays a tap on a running host.
 */
#include "support/TestHost.hpp"

#include <string>

#include "player/Input.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace support {

host::AppDefinition scene_app(std::string_view objects, std::string_view assets) {
  host::AppDefinition app;
  // The lambda owns copies of both texts, as it may run after the caller's views have ended.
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

void tap(host::Host& host, std::string_view name) {
  constexpr float frame = 1.0F / 60.0F;
  // Taken once, so the release lands where the press did even if the press moves the object.
  const player::Vec2 at = host.player().get(name).rect().world_center();
  player::FrameInput press;
  press.pointer.push_back({player::PointerEvent::Kind::press, at});
  // Each tick handles one frame's input, so a tap moves the player's time on by two frames, 1/30
  // of a second.
  host.player().tick(press, frame);
  player::FrameInput release;
  release.pointer.push_back({player::PointerEvent::Kind::release, at});
  host.player().tick(release, frame);
}

}  // namespace support
