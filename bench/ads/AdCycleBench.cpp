// An app-open ad's whole cycle on the home screen, as the return to the foreground brings it:
// the state change, the show 0.2 s later, a tap on the close control, the next load and its
// answer after the network's default latency. Each iteration is one cycle; max_frame_us is the longest player frame of
// the cycles (the main thread's work but the picture, which the renderer draws as for any change of the screen;
// render_ms is one full redraw with the ad up, render_without_ad_ms the same without it). The memory run repeats 1000
// cycles after a warm-up and reports how much the resident set grew.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "platform/adnetwork/SimulatedAdNetwork.hpp"
#include "player/Canvas.hpp"
#include "player/Player.hpp"
#include "render/Picture.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float frame = 1.0F / 60.0F;

struct Home {
  std::unique_ptr<host::Host> host;
  adnetwork::SimulatedAdNetwork* network = nullptr;
  double longest_us = 0.0;
  long over_2ms = 0;
  int step = 0;          // the frame's place in its cycle
  int longest_step = 0;  // where the longest frame was

  void tick(const player::FrameInput& input = {}) {
    const Clock::time_point start = Clock::now();
    host->player().tick(input, frame);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (us > 2000.0) ++over_2ms;
    if (us > longest_us) {
      longest_us = us;
      longest_step = step;
    }
    ++step;
  }
  void reset() {
    longest_us = 0.0;
    over_2ms = 0;
  }
};

Home home() {
  static const support::ScratchDirectory data;
  Home made;
  made.host = std::make_unique<host::Host>(support::setup(genesis::reader_app(), data));
  auto network =
      std::make_unique<adnetwork::SimulatedAdNetwork>(made.host->player(), adnetwork::NetworkSettings{}, nullptr);
  made.network = network.get();
  made.host->services().ads = std::move(network);
  made.host->start();
  for (int i = 0; i < 600; ++i) made.tick();  // past the splash and its app-open ad
  return made;
}

// Background, foreground, the show, the close; answers whether the ad came up.
bool cycle(Home& home) {
  home.step = 0;
  player::FrameInput state;
  state.app_state = player::AppState::background;
  home.tick(state);
  state.app_state = player::AppState::foreground;
  home.tick(state);
  for (int i = 0; i < 13; ++i) home.tick();
  const std::optional<player::Vec2> close = home.network->close_point();
  if (!close) return false;
  player::FrameInput press;
  press.pointer.push_back({player::PointerEvent::Kind::press, *close});
  home.tick(press);
  player::FrameInput release;
  release.pointer.push_back({player::PointerEvent::Kind::release, *close});
  home.tick(release);
  for (int i = 0; i < 20; ++i) home.tick();  // the next ad's answer, after the network's latency
  return true;
}

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

void app_open_ad_cycle(benchmark::State& state) {
  Home app = home();
  app.reset();
  long cycles = 0;
  for (auto _ : state) {
    if (!cycle(app)) state.SkipWithError("no ad came up");
    ++cycles;
  }
  state.counters["max_frame_us"] = app.longest_us;
  state.counters["longest_at_frame"] = app.longest_step;
  state.counters["frames_over_2ms"] = static_cast<double>(app.over_2ms);
  state.counters["frames"] = static_cast<double>(cycles * 37);
  // The same number of frames with no ad at all: what the machine itself adds.
  const double longest_with_ads = app.longest_us;
  app.reset();
  for (long i = 0; i < cycles * 37; ++i) app.tick();
  state.counters["idle_frames_over_2ms"] = static_cast<double>(app.over_2ms);
  state.counters["idle_max_frame_us"] = app.longest_us;
  app.longest_us = longest_with_ads;

  // One redraw with an ad up, as a window shows it.
  player::FrameInput foreground;
  foreground.app_state = player::AppState::foreground;
  app.tick(foreground);
  for (int i = 0; i < 13; ++i) app.tick();
  render::Picture picture;
  picture.resize(static_cast<int>(player::canvas_size.x), static_cast<int>(player::canvas_size.y));
  app.host->renderer().draw(app.host->player(), picture);
  const Clock::time_point start = Clock::now();
  app.host->player().changed_look();
  app.host->renderer().draw(app.host->player(), picture);
  state.counters["render_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // The same redraw of the home screen alone, as any change of it costs.
  const std::optional<player::Vec2> close = app.network->close_point();
  if (close) {
    player::FrameInput press;
    press.pointer.push_back({player::PointerEvent::Kind::press, *close});
    app.tick(press);
    player::FrameInput release;
    release.pointer.push_back({player::PointerEvent::Kind::release, *close});
    app.tick(release);
    app.tick();
  }
  app.host->renderer().draw(app.host->player(), picture);
  const Clock::time_point bare = Clock::now();
  app.host->player().changed_look();
  app.host->renderer().draw(app.host->player(), picture);
  state.counters["render_without_ad_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - bare).count();
}
BENCHMARK(app_open_ad_cycle)->Unit(benchmark::kMicrosecond);

void memory_over_1000_cycles(benchmark::State& state) {
  for (auto _ : state) {
    Home app = home();
    for (int i = 0; i < 50; ++i) cycle(app);
    app.reset();
    const long before = resident_kib();
    const std::size_t overlay_before = app.host->player().scene().overlay().roots().size();
    int shown = 0;
    for (int i = 0; i < 1000; ++i) shown += cycle(app) ? 1 : 0;
    state.counters["rss_growth_kib"] = static_cast<double>(resident_kib() - before);
    state.counters["overlay_roots_growth"] =
        static_cast<double>(app.host->player().scene().overlay().roots().size()) - static_cast<double>(overlay_before);
    state.counters["ads_shown"] = shown;
    state.counters["max_frame_us"] = app.longest_us;
    state.counters["frames_over_2ms"] = static_cast<double>(app.over_2ms);
  }
}
BENCHMARK(memory_over_1000_cycles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
