// The soak: the whole app, headless at 60 frames a second, played by a random reader for a long
// stretch of frame time: taps, drags and keys, chapter buttons and steps, font sizes, go-to texts
// good and bad, bookmark saves and restores, the side menu and the night-mode switch, shares,
// back and forth between the screens, quitting and starting again, background and foreground,
// and the simulated ad network's app-open ads, interstitials and banners, closed by the reader.
// It counts the live objects and controllers and the heap in use once a minute of frame time;
// the run fails when any of them climbs past what the first half of it needed (counted after
// every action there, as the screens hold numbers of their own and a minute may fall on any). It lists the
// error lines the app wrote (an ad network that fails on purpose writes some).
//
//   genesis_soak [MINUTES] [SEED]      (defaults: 120 minutes of frame time, seed 1)

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "platform/adnetwork/NetworkSettings.hpp"
#include "platform/headless/EventOutput.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "platform/headless/Script.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "render/Picture.hpp"
#include "render/Renderer.hpp"
#include "support/ScratchDirectory.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define GENESIS_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GENESIS_SOAK_ASAN 1
#endif
#endif
#if GENESIS_SOAK_ASAN
// AddressSanitizer's own count of the heap in use (its allocator stands in for malloc's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::size_t heap_in_use() {
#if GENESIS_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

std::size_t objects_below(const player::Object& object) {
  std::size_t count = 1;
  for (const auto& child : object.children()) count += objects_below(*child);
  return count;
}

std::size_t live_objects(const player::Player& player) {
  std::size_t count = 0;
  for (const player::Screen* screen : {&player.active_screen(), &player.survivors()}) {
    for (const auto& root : screen->roots()) count += objects_below(*root);
  }
  return count;
}

// Counts the runner's output lines by their event.
void count_events(const std::string& lines, std::map<std::string, long>& counts) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find("\"event\":\"");
    if (at == std::string::npos) continue;
    const std::size_t start = at + 9;
    ++counts[line.substr(start, line.find('"', start) - start)];
  }
}

struct Sample {
  int minute;
  std::size_t objects;
  std::size_t controllers;
  std::size_t heap;
};

class Reader {
 public:
  explicit Reader(unsigned seed) : random_(seed) {}

  // A few script lines of what a reader does next on this screen.
  std::string next(const std::string& screen) {
    // A full-screen ad may be up on any screen: mostly the reader closes it, now and then the
    // network's answers change.
    if (pick(8) == 0) return "ad close\nwait 0.2\n";
    if (pick(40) == 0) {
      static const char* const outcomes[] = {"fill", "nofill", "error", "showfail"};
      return std::string("ads ") + outcomes[pick(std::size(outcomes))] + "\n";
    }
    if (screen == "inicio") return on_home();
    if (screen == "pagina1") return on_page();
    return "wait " + seconds(0.5F, 3.0F) + "\n";
  }

 private:
  std::string on_home() {
    switch (pick(10)) {
      case 0:
      case 1:
        return "tap Button" + std::to_string(1 + pick(50)) + "\nwait " + seconds(0.1F, 1.0F) + "\n";
      case 2:
        return "tap Buttonget\nwait " + seconds(0.1F, 1.0F) + "\n";
      case 3:
        return "drag 400 700 400 " + std::to_string(300 + pick(800)) + " " + seconds(0.1F, 0.8F) + "\n";
      case 4:
        return "tap ButtonMenu\nwait " + seconds(0.2F, 1.0F) + "\ndrag MenuPanel " +
               std::to_string(-static_cast<int>(pick(600))) + " 0 " + seconds(0.1F, 0.5F) + "\nwait 0.5\n";
      case 5:
        return "tap ButtonNoturno\nwait 0.3\n";
      case 6:
        return pick(4) == 0 ? "tap Buttonshare\nwait 0.2\n" : "tap Buttonrate\nwait 0.2\n";
      case 7:
        return "background\nwait " + seconds(0.1F, 2.0F) + "\nforeground\nwait 1\n";
      case 8:
        // Quits the app on the home screen; the soak starts it again.
        return pick(6) == 0 ? "key back\n" : "wait " + seconds(1.0F, 20.0F) + "\n";
      default:
        return "tap " + std::to_string(pick(800)) + " " + std::to_string(pick(1440)) + "\nwait 0.2\n";
    }
  }

  std::string on_page() {
    switch (pick(14)) {
      case 0:
        return "tap Buttonleft\nwait 0.2\n";
      case 1:
        return "tap Buttonright\nwait 0.2\n";
      case 2:
        return pick(2) == 0 ? "key left\nwait 0.2\n" : "key right\nwait 0.2\n";
      case 3:
        return "tap Buttonsize\nwait 0.2\n";
      case 4:
        return "tap Buttonmarcador\nwait 0.5\n";
      case 5:
        return "tap Buttonprocurar\nwait 0.1\ntap InputField\ntype " + go_to_text() + "\ntap Buttonhino\nwait 0.3\n";
      case 6:
        return "tap Buttonprocurar\nwait 0.2\n";
      case 7:
        return "drag PanelScroolView 0 " + std::to_string(static_cast<int>(pick(3000)) - 1500) + " " +
               seconds(0.05F, 1.0F) + "\nwait 0.3\n";
      case 8:
        return "tap Buttoncompartilhar\nwait 0.1\ntap Textcomp" + std::to_string(1 + pick(20)) + "\ntap Textcomp" +
               std::to_string(1 + pick(20)) + "\ntap Buttoncompartilhar2\nwait 0.2\nclipboard\n";
      case 9:
        return "key back\nwait 0.5\n";
      case 10:
        return "background\nwait " + seconds(0.1F, 2.0F) + "\nforeground\nwait 1\n";
      case 11:
        return "tap " + std::to_string(pick(800)) + " " + std::to_string(pick(1440)) + "\nwait 0.1\n";
      default:
        return "wait " + seconds(0.5F, 15.0F) + "\n";
    }
  }

  std::string go_to_text() {
    static const char* const texts[] = {"7",
                                        " 7 ",
                                        "+7",
                                        "007",
                                        "50",
                                        "51",
                                        "0",
                                        "-3",
                                        "abc",
                                        "99999999999",
                                        "1e3",
                                        "é",
                                        "\xF0\x9F\x98\x80",
                                        "12345678901234567890",
                                        "",
                                        "1 2"};
    if (pick(3) == 0) return std::to_string(1 + pick(50));
    return texts[pick(std::size(texts))];
  }

  unsigned pick(std::size_t n) {
    return std::uniform_int_distribution<unsigned>(0, static_cast<unsigned>(n - 1))(random_);
  }
  std::string seconds(float low, float high) {
    return std::to_string(std::uniform_real_distribution<float>(low, high)(random_));
  }

  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 120.0;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1U;
  const support::ScratchDirectory data;
  std::ostringstream events;
  platform::EventOutput output(events);
  std::map<std::string, int> errors;
  // Each start of the app is a fresh host on the same data directory, as a new process would be.
  const auto start_app = [&] {
    host::Host::Setup setup;
    setup.app = genesis::reader_app();
    setup.log = [&errors](player::LogLevel level, std::string_view line) {
      if (level == player::LogLevel::error) ++errors[std::string(line)];
    };
    setup.services = platform::HeadlessRunner::services(output);
    setup.data_directory = data.path();
    auto host = std::make_unique<host::Host>(std::move(setup));
    // Full-screen ads stay up until the reader closes them, as in the window.
    adnetwork::NetworkSettings ads;
    ads.ad_seconds = 0.0F;
    platform::HeadlessRunner::add_ad_network(*host, ads, output);
    host->start();
    return host;
  };
  std::unique_ptr<host::Host> host = start_app();
  Reader reader(seed);
  render::Picture picture;
  picture.resize(400, 720);

  std::vector<Sample> samples;
  double played = 0.0;  // frame time of the app's earlier starts
  int starts = 1;
  long actions = 0;
  std::map<std::string, long> on_screen;
  std::map<std::string, long> outside_events;
  // The first half is the warm-up, and never less than four minutes: every chapter, look, ad
  // and cache has been met by then, and anything that leaks keeps growing in the second half.
  const int warm_minutes = std::max(4, static_cast<int>(minutes) / 2);
  Sample most_warm{0, 0, 0, 0};
  while (played + host->player().time() < minutes * 60.0) {
    const std::string screen = host->player().active_screen_name();
    ++on_screen[screen];
    platform::HeadlessRunner(*host, 60.0F, output).run(platform::Script::parse(reader.next(screen)));
    ++actions;
    if (host->player().quit_requested()) {
      played += host->player().time();
      host.reset();
      host = start_app();
      ++starts;
    }
    host->renderer().draw(host->player(), picture);
    count_events(events.str(), outside_events);
    events.str("");
    const int minute = static_cast<int>((played + host->player().time()) / 60.0);
    const Sample now{minute, live_objects(host->player()), host->player().live_controllers().size(), heap_in_use()};
    if (minute < warm_minutes) {
      most_warm.objects = std::max(most_warm.objects, now.objects);
      most_warm.controllers = std::max(most_warm.controllers, now.controllers);
      most_warm.heap = std::max(most_warm.heap, now.heap);
    }
    if (samples.empty() || minute > samples.back().minute) samples.push_back(now);
  }

  bool bounded = true;
  std::printf("minute objects controllers heap_kib\n");
  for (const Sample& s : samples) {
    const bool over = s.objects > most_warm.objects || s.controllers > most_warm.controllers ||
                      s.heap > most_warm.heap + most_warm.heap / 10 + 1024 * 1024;
    if (s.minute % 10 == 0 || over || &s == &samples.back()) {
      std::printf("%6d %7zu %11zu %8zu%s\n", s.minute, s.objects, s.controllers, s.heap / 1024,
                  over ? "  past the warm-up" : "");
    }
    bounded = bounded && !over;
  }
  std::printf("%.0f minutes of frame time, %ld actions, %d starts of the app; actions by screen:", minutes, actions,
              starts);
  for (const auto& [screen, count] : on_screen) std::printf(" %s %ld", screen.c_str(), count);
  std::printf("; events:");
  for (const auto& [kind, count] : outside_events) std::printf(" %s %ld", kind.c_str(), count);
  std::printf("\n");
  for (const auto& [line, count] : errors) std::printf("error line x%d: %s\n", count, line.c_str());
  return bounded ? 0 : 1;
}
