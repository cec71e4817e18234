#include "host/Host.hpp"

#include <system_error>

#include "player/TypesetterMetrics.hpp"

namespace host {
namespace {

// The settings file in the data directory, which is made when missing. One that cannot be made
// leaves the app running with an empty store; only saving then fails.
std::filesystem::path settings_file(const std::filesystem::path& directory, const player::Log& log) {
  std::error_code failed;
  std::filesystem::create_directories(directory, failed);
  if (failed) {
    log.error("the data directory " + directory.string() + " cannot be created (" + failed.message() +
              "); the bookmark cannot be kept");
  }
  return directory / player::SettingsStore::file_name;
}

}  // namespace

Host::Host(Setup setup)
    : app_(std::move(setup.app)),
      log_(std::move(setup.log)),
      designs_(app_.designs ? app_.designs() : player::DesignLibrary{}),
      typesetter_(fonts_),
      metrics_(setup.metrics ? std::move(setup.metrics) : std::make_unique<player::TypesetterMetrics>(typesetter_)),
      settings_(std::make_unique<player::SettingsStore>(settings_file(setup.data_directory, log_), log_)),
      services_(std::move(setup.services)) {
  if (app_.register_controllers) app_.register_controllers(registry_);
  ShareSheet::add_sprites(designs_);
  player_ = std::make_unique<player::Player>(
      player::Player::Setup{designs_, registry_, *metrics_, *settings_, log_, services_, app_.identifier});
  renderer_ = std::make_unique<render::Renderer>(fonts_);
  share_sheet_ = std::make_unique<ShareSheet>(*player_, app_.dark_look);
}

// The app ends first, while the services that its controllers hold ads and listeners of still
// serve them; then the services, whose threads may hand calls over to the player until they stop.
Host::~Host() {
  player_->stop();
  services_ = player::Services{};
}

void Host::start() { start(app_.first_screen); }

void Host::start(std::string_view first_screen) {
  if (app_.reset_state) app_.reset_state();
  designs_.read_later_files();
  if (app_.open_data) app_.open_data(settings_->file().parent_path(), log_);
  player_->start(first_screen);
}

void Host::build_first_screen() {
  if (app_.reset_state) app_.reset_state();
  // Where the first screen's file was not among those read at once, the rest is read now.
  if (!designs_.has_screen(app_.first_screen)) designs_.read_later_files();
  player_->build_first_screen(app_.first_screen);
}

void Host::finish_start() {
  designs_.read_later_files();
  if (app_.open_data) app_.open_data(settings_->file().parent_path(), log_);
  player_->start_first_screen();
}

nlohmann::json Host::state() const { return app_.state ? app_.state() : nlohmann::json::object(); }

nlohmann::json Host::marks() const { return app_.marks ? app_.marks() : nlohmann::json::array(); }

}  // namespace host
