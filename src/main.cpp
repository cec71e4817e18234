// genesis: the Genesis reader. Opens a window, or plays a script headless:
//
//   genesis [--data-dir DIR] [AD OPTIONS]
//   genesis --headless [--fps N] [--data-dir DIR] [AD OPTIONS] --script FILE   (FILE may be - for stdin)
//   genesis [--data-dir DIR] --export-marks FILE | --import-marks FILE    (FILE may be -)
//   genesis --version | --help
//
// AD OPTIONS set the simulated ad network: --ads fill|nofill|error|showfail, --ad-latency S,
// --ad-seconds S.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "MarksTransfer.hpp"
#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "platform/adnetwork/NetworkSettings.hpp"
#include "platform/adnetwork/SimulatedAdNetwork.hpp"
#include "platform/headless/EventOutput.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "platform/headless/Script.hpp"
#include "player/Failure.hpp"
#include "player/SettingsStore.hpp"
#if GENESIS_DESKTOP
#include "platform/desktop/DesktopRunner.hpp"
#endif

namespace {

// ad_seconds is kept apart from ads until all options are read, because its default depends on
// headless, which may come later on the command line.
struct Options {
  bool headless = false;
  float fps = 60.0F;
  std::optional<std::filesystem::path> data_directory;
  std::optional<std::string> script;
  std::optional<std::string> export_marks;
  std::optional<std::string> import_marks;
  adnetwork::NetworkSettings ads;
  std::optional<float> ad_seconds;
};

constexpr const char* usage =
    "usage: genesis [--data-dir DIR] [AD OPTIONS]\n"
    "       genesis --headless [--fps N] [--data-dir DIR] [AD OPTIONS] --script FILE   (FILE may be - for standard "
    "input)\n"
    "       genesis [--data-dir DIR] --export-marks FILE | --import-marks FILE   (FILE may be -)\n"
    "       genesis --version | --help\n"
    "ad options (the simulated ad network):\n"
    "  --ads fill|nofill|error|showfail   how loads and shows go (default fill)\n"
    "  --ad-latency S                     seconds of frame time before each answer (default 0.3)\n"
    "  --ad-seconds S                     a full-screen ad closes by itself after S seconds; 0 keeps it up\n"
    "                                     until it is closed (default 1 headless, 0 in the window)\n";

constexpr const char* help =
    "Gênesis: the book of Genesis in Portuguese (Bíblia Livre), in a window or played headless.\n"
    "\n"
    "  --data-dir DIR       where the bookmark and the marks are kept\n"
    "                       (default: $XDG_CONFIG_HOME/genesis-reader)\n"
    "  --headless           run without a window, playing a script\n"
    "  --script FILE        the script's commands, one a line (- reads standard input)\n"
    "  --fps N              frames a second of a headless run (default 60)\n"
    "  --export-marks FILE  write the highlights and notes to FILE (a marks file) and stop\n"
    "  --import-marks FILE  merge a marks file into the stored ones (a verse in both keeps the later\n"
    "                       mark), say what changed, and stop\n"
    "  --version            print the version and stop\n"
    "  --help               print this help and stop\n";

// Ends the process with status 2, so callers can use the checked value right after the call
// without a branch of their own. Nothing on the caller's stack is destroyed by std::exit; this
// runs while options are read, before a window or host exists.
[[noreturn]] void bad_usage(const std::string& why) {
  std::cerr << "genesis: " << why << "\n" << usage;
  std::exit(2);
}

float seconds_option(std::string_view option, const std::string& text) {
  float seconds = 0.0F;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be a number, so "1.5s" is refused where parsing stops at the "s". The
  // range test is negated because from_chars also accepts "nan", for which both comparisons are
  // false.
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !(seconds >= 0.0F && seconds <= 3600.0F)) {
    bad_usage(std::string(option) + " takes a number of seconds from 0 to 3600");
  }
  return seconds;
}

// Reads the options from left to right, a repeated one replacing the earlier value, and checks how
// they go together only at the end.
Options read_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves i on, so the loop does not read the value as an option. Whatever follows is taken,
    // even if it starts with a dash, which is how "-" gets through as a file. arg still views the
    // option's own name for the messages.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) bad_usage(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--fps") {
      const std::string text = value();
      float fps = 0.0F;
      const auto result = std::from_chars(text.data(), text.data() + text.size(), fps);
      // Checked as in seconds_option(), and the lower bound of 1 keeps zero out.
      if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !(fps >= 1.0F && fps <= 1000.0F)) {
        bad_usage("--fps takes a number of frames per second from 1 to 1000");
      }
      options.fps = fps;
    } else if (arg == "--ads") {
      const std::string text = value();
      const std::optional<adnetwork::Outcome> outcome = adnetwork::outcome_named(text);
      if (!outcome) bad_usage("--ads takes fill, nofill, error or showfail");
      options.ads.outcome = *outcome;
    } else if (arg == "--ad-latency") {
      options.ads.latency = seconds_option(arg, value());
    } else if (arg == "--ad-seconds") {
      options.ad_seconds = seconds_option(arg, value());
    } else if (arg == "--data-dir") {
      options.data_directory = value();
    } else if (arg == "--script") {
      options.script = value();
    } else if (arg == "--export-marks") {
      options.export_marks = value();
    } else if (arg == "--import-marks") {
      options.import_marks = value();
    } else if (arg == "--help" || arg == "-h") {
      // Acts as soon as it is reached: options before it have been checked, those after it are not
      // read.
      std::cout << usage << "\n" << help;
      std::exit(0);
    } else if (arg == "--version") {
      std::cout << "genesis " << GENESIS_VERSION << "\n";
      std::exit(0);
    } else {
      bad_usage("unknown option " + std::string(arg));
    }
  }
  // These checks wait until the loop is over, since the options may come in any order.
  if (options.export_marks && options.import_marks) bad_usage("--export-marks and --import-marks go one at a time");
  if ((options.export_marks || options.import_marks) && options.headless) {
    bad_usage("--export-marks and --import-marks run without --headless");
  }
  if (options.headless && !options.script) bad_usage("--headless needs --script FILE");
  if (!options.headless && options.script) bad_usage("--script goes with --headless");
  // An explicit 0 counts as given and is kept, even headless, where the default is 1.
  options.ads.ad_seconds = options.ad_seconds.value_or(options.headless ? 1.0F : 0.0F);
  return options;
}

// Returns the whole script as one string; a file that cannot be read ends the process with status
// 2, like wrong usage.
std::string read_script(const std::string& file) {
  std::stringstream content;
  if (file == "-") {
    content << std::cin.rdbuf();
    return content.str();
  }
  const auto cannot_read = [&file](const std::string& why) {
    std::cerr << "genesis: cannot read the script " << file << ": " << why << "\n";
    std::exit(2);
  };
  // A stream opens a folder as if it were a file, and then reads nothing from it.
  std::error_code ignored;
  // This overload does not throw; a missing path simply answers false and is then reported by the
  // failed open below.
  if (std::filesystem::is_directory(file, ignored)) cannot_read("it is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) cannot_read(std::strerror(errno));
  content << in.rdbuf();
  // Only a read error counts here. An empty file sets the fail bit of content, not the bad bit of
  // in, and gives an empty script.
  if (in.bad()) cannot_read(std::strerror(errno));
  return content.str();
}

std::filesystem::path data_directory(const Options& options) {
  // The argument of value_or is worked out even when --data-dir is given, so the default directory
  // is looked up in both cases.
  return options.data_directory.value_or(player::SettingsStore::default_directory(genesis::reader_app().data_folder));
}

// Leaves metrics empty, so the host measures texts with its own typesetter.
host::Host::Setup setup(const Options& options, player::Log::Sink log, player::Services services) {
  host::Host::Setup setup;
  setup.app = genesis::reader_app();
  setup.log = std::move(log);
  setup.services = std::move(services);
  setup.data_directory = data_directory(options);
  return setup;
}

int run_headless(const Options& options) {
  // The script is read and parsed before the host is built, so a faulty one stops the run before
  // the data directory is created or the design data read.
  const platform::Script script = [&] {
    try {
      return platform::Script::parse(read_script(*options.script));
    } catch (const platform::ScriptError& error) {
      std::cerr << "genesis: " << error.what() << "\n";
      std::exit(2);
    }
  }();
  // Declared before the host, and so destroyed after it, because the host's log sink, services and
  // ad network are made from it.
  platform::EventOutput output(std::cout);
  host::Host host(setup(options, output.log_sink(), platform::HeadlessRunner::services(output)));
  // Needs the built host, and has to come before start() so that the app finds the network when
  // its first screen opens.
  platform::HeadlessRunner::add_ad_network(host, options.ads, output);
  host.start();
  return platform::HeadlessRunner(host, options.fps, output).run(script);
}

#if GENESIS_DESKTOP
int run_desktop(const Options& options) {
  // Built before the host so that it outlives the host, which holds its log sink and services.
  // Without a window the run ends here, with no data directory made.
  desktop::DesktopRunner runner(std::cerr);
  if (!runner.has_window()) return 1;
  host::Host host(setup(options, runner.log_sink(), runner.services()));
  desktop::DesktopRunner::add_share_sheet(host);
  // The network takes the player, which exists only once the host is built. Its events go to
  // standard error, each as one line of JSON.
  host.services().ads = std::make_unique<adnetwork::SimulatedAdNetwork>(
      host.player(), options.ads,
      [](const nlohmann::json& event) { std::cerr << "ad network: " << event.dump() << '\n'; });
  host.start();
  return runner.run(host);
}
#else
// Has the same signature as the windowed one, so main() needs no condition of its own.
int run_desktop(const Options& /*options*/) {
  std::cerr << "genesis: this build has no window; run \"genesis --headless --script FILE\"\n";
  return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const Options options = read_options(argc, argv);
  try {
    // Moving marks works on the data directory alone: no host is built and no screen is opened.
    if (options.export_marks)
      return genesis::MarksTransfer(data_directory(options), std::cout, std::cerr).export_to(*options.export_marks);
    if (options.import_marks)
      return genesis::MarksTransfer(data_directory(options), std::cout, std::cerr).import_from(*options.import_marks);
    return options.headless ? run_headless(options) : run_desktop(options);
  } catch (const player::DesignError& error) {
    // Handlers are tried in order, so this one stands before the general ones to give its own
    // message. All three fall through to the status 1 below.
    std::cerr << "genesis: the design data cannot be read: " << error.what() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "genesis: stopped by an error: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "genesis: stopped by an unknown error\n";
  }
  return 1;
}
