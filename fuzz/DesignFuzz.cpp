// The design data loader on any screen document, with the app's own assets and controllers: the
// screen is refused with a DesignError, or it is built, runs a few frames of input with the
// app's controllers bound to it, and is drawn. Nothing else may come out of it.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "player/Canvas.hpp"
#include "player/Failure.hpp"
#include "player/Input.hpp"
#include "render/Picture.hpp"
#include "render/Renderer.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

std::string file_text(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) std::abort();
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

player::FrameInput pointer(player::PointerEvent::Kind kind, player::Vec2 at) {
  player::FrameInput input;
  input.pointer.push_back({kind, at});
  return input;
}

void play(host::Host& host) {
  using Kind = player::PointerEvent::Kind;
  player::Player& player = host.player();
  const player::Vec2 centre = player::canvas_size * 0.5F;
  player.tick({}, 1.0F / 60.0F);
  player.tick(pointer(Kind::press, centre), 1.0F / 60.0F);
  player.tick(pointer(Kind::move, centre + player::Vec2{0.0F, 300.0F}), 1.0F / 60.0F);
  player.tick(pointer(Kind::release, centre + player::Vec2{0.0F, 300.0F}), 1.0F / 60.0F);
  player::FrameInput keys;
  keys.back_key = true;
  keys.typed = "7";
  keys.keys = {player::Key::backspace, player::Key::enter, player::Key::left};
  keys.wheel = 1.0F;
  keys.wheel_position = centre;
  player.tick(keys, 1.0F / 60.0F);
  render::Picture picture;
  picture.resize(45, 80);
  host.renderer().draw(player, picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string assets = file_text(GENESIS_SCREENS_DIR "/assets.json");
  static const support::ScratchDirectory folder;
  const std::string document(reinterpret_cast<const char*>(data), size);

  host::AppDefinition app = genesis::reader_app();
  std::string screen;
  app.designs = [&document, &screen] {
    player::DesignLibrary designs;
    designs.add_file("assets.json", assets);
    designs.add_file("fuzzed.json", document);
    for (const std::string& name : designs.screen_names()) screen = name;
    return designs;
  };
  try {
    host::Host host(support::setup(std::move(app), folder));
    host.start(screen);
    play(host);
  } catch (const player::DesignError&) {
  }
  return 0;
}
