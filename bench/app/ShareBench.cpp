// The verse share of a whole chapter: composing the text of all 67 verses of chapter 24 with its
// heading, its log line, the share request through the emulated Android objects, and the end of
// the selection that recolours every verse object. All of it runs on the main thread, inside one
// click. Argument 1: as headless, where the log line and the share sheet are JSON lines; 0: the
// log goes nowhere and the share sheet only keeps the text, which leaves the app's own part.

#include <benchmark/benchmark.h>

#include <sstream>

#include "ReaderApp.hpp"
#include "app/reader/pagina2.hpp"
#include "app/reader/share2.hpp"
#include "host/Host.hpp"
#include "platform/emulated/EmulatedAndroid.hpp"
#include "platform/headless/EventOutput.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

using reader::pagina2;
using reader::share2;

constexpr float frame = 1.0F / 60.0F;

void share_of_chapter_24(benchmark::State& state) {
  static const support::ScratchDirectory data;
  std::ostringstream events;
  platform::EventOutput output(events);
  host::Host::Setup setup = support::setup(genesis::reader_app(), data);
  std::string shown;
  if (state.range(0) == 1) {
    setup.services = platform::HeadlessRunner::services(output);
    setup.log = output.log_sink();
  } else {
    setup.services.bridge = std::make_unique<platform::EmulatedAndroid>(
        [&shown](const platform::SharedText& shared) { shown = shared.text; });
  }
  host::Host host(std::move(setup));
  host.start();
  for (int i = 0; i < 481; ++i) host.player().tick({}, frame);
  support::tap(host, "Button24");
  for (int i = 0; i < 6; ++i) host.player().tick({}, frame);
  player::Player& player = host.player();

  std::size_t sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    share2::compart(player);
    for (std::int32_t verse = 1; verse < pagina2::valores; ++verse) {
      pagina2::compartdict.add(verse, std::string((*pagina2::atualist)[static_cast<std::size_t>(verse)]));
    }
    pagina2::contar = static_cast<std::int32_t>(pagina2::compartdict.size());
    events.str("");
    state.ResumeTiming();

    share2::compart2(player);

    sent = share2::compartilhar.size();
    benchmark::DoNotOptimize(events.tellp());
  }
  state.counters["verses"] = static_cast<double>(pagina2::valores - 1);
  state.counters["text_bytes"] = static_cast<double>(sent);
}
BENCHMARK(share_of_chapter_24)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
