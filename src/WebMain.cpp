// The Genesis reader in a browser tab. The page (platform/web/page) loads this program and
// calls the functions below for what only the page sees: typed text from its hidden field, the
// browser's back, a press on a button of the accessible copy of the screen, a share that the
// browser turned down, a file picked and read.

#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "platform/adnetwork/NetworkSettings.hpp"
#include "platform/adnetwork/SimulatedAdNetwork.hpp"
#include "platform/web/Page.hpp"
#include "platform/web/WebRunner.hpp"
#include "player/Failure.hpp"
#include "player/Player.hpp"
#include "player/SettingsStore.hpp"
#include "player/scene/Object.hpp"

namespace {

struct Program {
  std::unique_ptr<web::WebRunner> runner;
  std::unique_ptr<host::Host> host;
};

// Lives as long as the page: the browser calls the frames after main has returned.
Program program;

host::Host::Setup setup(const std::filesystem::path& data_directory, web::WebRunner& runner) {
  host::Host::Setup setup;
  setup.app = genesis::reader_app();
  setup.data_directory = data_directory;
  setup.log = web::page::console_line;
  setup.services = runner.services(setup.log);
  return setup;
}

// As in the desktop's window: a full-screen ad stays up until its close control is pressed. The
// page has no threads (they would need a cross-origin isolated page, which not every static file
// server gives), so the network answers on the main thread, at the frame its latency is over.
adnetwork::NetworkSettings ad_network_settings() {
  adnetwork::NetworkSettings settings;
  settings.ad_seconds = 0.0F;
  settings.worker_thread = false;
  return settings;
}

bool running() { return program.host != nullptr; }

int stop(const std::string& reason) {
  program.host.reset();
  web::page::console_line(player::LogLevel::error, "genesis: " + reason);
  web::page::stop(reason);
  return 1;
}

// What a start that fails stops with.
template <typename Step>
bool started(Step step) {
  try {
    step();
    return true;
  } catch (const player::DesignError& error) {
    stop(std::string("the design data cannot be read: ") + error.what());
  } catch (const std::exception& error) {
    stop(std::string("stopped by an error: ") + error.what());
  }
  return false;
}

// After the first picture: the rest of the design data is read and checked before any of the
// app's controllers runs, then the frames begin.
void finish_start() {
  if (started([] { program.host->finish_start(); })) program.runner->run(*program.host);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void genesis_web_typed(const char* text) {
  if (running()) program.runner->input().add_typed(text);
}

EMSCRIPTEN_KEEPALIVE void genesis_web_key(int key) {
  if (running() && key >= 0 && key <= static_cast<int>(player::Key::enter)) {
    program.runner->input().add_key(static_cast<player::Key>(key));
  }
}

EMSCRIPTEN_KEEPALIVE void genesis_web_back() {
  if (running()) program.runner->input().add_back();
}

EMSCRIPTEN_KEEPALIVE void genesis_web_activate(int element) {
  if (running()) program.runner->activate(*program.host, element);
}

EMSCRIPTEN_KEEPALIVE void genesis_web_share_refused() {
  if (running()) program.runner->share_refused();
}

EMSCRIPTEN_KEEPALIVE void genesis_web_file_picked(int asked) {
  if (running()) program.runner->file_picked(asked);
}

EMSCRIPTEN_KEEPALIVE void genesis_web_picture_lost() {
  if (running()) program.runner->picture_lost();
}

}  // extern "C"

int main() {
  const std::filesystem::path data_directory = web::WebRunner::data_directory;
  const bool built = started([&data_directory] {
    const host::AppDefinition app = genesis::reader_app();
    const std::filesystem::path app_directory = data_directory / app.data_folder;
    std::vector<std::filesystem::path> kept{app_directory / player::SettingsStore::file_name};
    for (const std::string& name : app.data_files) kept.push_back(app_directory / name);
    program.runner = std::make_unique<web::WebRunner>(kept);
    program.host = std::make_unique<host::Host>(setup(app_directory, *program.runner));
    program.host->services().ads = std::make_unique<adnetwork::SimulatedAdNetwork>(
        program.host->player(), ad_network_settings(), [](const nlohmann::json& event) {
          web::page::console_line(player::LogLevel::info, "ad network: " + event.dump());
        });
    program.host->build_first_screen();
  });
  if (!built) return 1;
  program.runner->show_first_picture(*program.host, finish_start);
  return 0;
}
