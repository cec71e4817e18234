/*
 * Builds the app's parts in the order in which they need each other, then opens the first screen
 * on a fresh state.
 */
#include "platform/AppHost.hpp"

#include "app/App.hpp"

namespace platform {
namespace {

std::filesystem::path prepared(const std::filesystem::path& directory) {
  std::error_code ignored;
  // The error code overload reports a failure without throwing, and the path is returned either
  // way.
  std::filesystem::create_directories(directory, ignored);
  return directory / player::SettingsStore::file_name;
}

}  // namespace

AppHost::AppHost(const std::filesystem::path& data_directory, player::Log::Sink sink)
    : log_(std::move(sink)),
      designs_(player::DesignLibrary::embedded()),
      typesetter_(fonts_),
      metrics_(typesetter_),
      settings_(prepared(data_directory), log_) {
  app::register_controllers(registry_);
  // The player is handed the registry, so the controllers are registered before it is built.
  player_ = std::make_unique<player::Player>(player::Player::Setup{designs_, registry_, metrics_, settings_, log_});
  renderer_ = std::make_unique<render::Renderer>(fonts_);
}

void AppHost::start() {
  app::reset_state();
  player_->start(app::first_screen);
}

}  // namespace platform
