#pragma once
// What every backend shares, assembled in one place: the app's design data and controllers, the
// fonts and the typesetter, the settings store in the data directory, the platform's services,
// the player, the renderer and the share sheet of backends without a system one. A backend (desktop window, headless
// runner, tests) builds one Host, calls start(), and then drives frames with player().tick(...).

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "host/AppDefinition.hpp"
#include "host/ShareSheet.hpp"
#include "player/ControllerRegistry.hpp"
#include "player/Log.hpp"
#include "player/Player.hpp"
#include "player/SettingsStore.hpp"
#include "player/TextMetrics.hpp"
#include "player/design/DesignLibrary.hpp"
#include "player/services/Services.hpp"
#include "render/Renderer.hpp"
#include "text/FontLibrary.hpp"
#include "text/Typesetter.hpp"

namespace host {

class Host {
 public:
  struct Setup {
    AppDefinition app;
    // Created when missing; one that cannot be created is reported in the log.
    std::filesystem::path data_directory;
    player::Log::Sink log;
    player::Services services;
    // None: the typesetter measures texts. Tests give one whose heights they can work out.
    std::unique_ptr<player::TextMetrics> metrics;
  };

  // Reads the design data (a DesignError stops here) and opens the settings store.
  explicit Host(Setup setup);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Puts the app's state back to its start values and opens its first screen, or the one named.
  void start();
  void start(std::string_view first_screen);
  // The same start in two steps (player::Player::build_first_screen): the first screen is built,
  // from its own design data alone, and can be drawn before the rest of the design data is read
  // and checked, the app's data opened and the screen's controllers started.
  void build_first_screen();
  void finish_start();

  [[nodiscard]] player::Player& player() { return *player_; }
  [[nodiscard]] const player::Player& player() const { return *player_; }
  [[nodiscard]] render::Renderer& renderer() { return *renderer_; }
  [[nodiscard]] text::FontLibrary& fonts() { return fonts_; }
  // Where a backend without a system share sheet shows what the app shares; it takes the app's
  // look in force.
  [[nodiscard]] ShareSheet& share_sheet() { return *share_sheet_; }
  [[nodiscard]] const ShareSheet& share_sheet() const { return *share_sheet_; }
  [[nodiscard]] const player::Log& log() const { return log_; }
  [[nodiscard]] player::SettingsStore& settings() { return *settings_; }
  // A service that needs the player (an ad network) is added here once the host is built, before
  // start(). The host ends the app before its services, and its services before the player.
  [[nodiscard]] player::Services& services() { return services_; }
  // Before start(): tests add design files and controller classes of their own.
  [[nodiscard]] player::DesignLibrary& designs() { return designs_; }
  [[nodiscard]] player::ControllerRegistry& controllers() { return registry_; }
  // The app's class-level state, as the headless runner's `state` reports it.
  [[nodiscard]] nlohmann::json state() const;
  // The reader's marks, as the headless runner's `marks` reports them.
  [[nodiscard]] nlohmann::json marks() const;

 private:
  AppDefinition app_;
  player::Log log_;
  player::DesignLibrary designs_;
  player::ControllerRegistry registry_;
  text::FontLibrary fonts_;
  text::Typesetter typesetter_;
  std::unique_ptr<player::TextMetrics> metrics_;
  std::unique_ptr<player::SettingsStore> settings_;
  player::Services services_;
  std::unique_ptr<player::Player> player_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<ShareSheet> share_sheet_;
};

}  // namespace host
