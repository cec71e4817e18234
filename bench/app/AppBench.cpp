// The app's own costs per frame: an idle frame of each screen, and the four build steps of the
// longest chapter, text measuring included, without marks and with a hundred of them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "ReaderApp.hpp"
#include "app/appearance/botaonoturno.hpp"
#include "app/reader/MarkStore.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/pagina2.hpp"
#include "book/BookText.hpp"
#include "host/Host.hpp"
#include "platform/adnetwork/SimulatedAdNetwork.hpp"
#include "player/Canvas.hpp"
#include "player/Log.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/TextField.hpp"
#include "render/Picture.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

constexpr float frame = 1.0F / 60.0F;

void frames(host::Host& host, int count) {
  for (int i = 0; i < count; ++i) host.player().tick({}, frame);
}

// The app as the window runs it, with the ad network that has no ads to give, so that no ad
// stands over the screens (the ad cycle has benchmarks of its own).
std::unique_ptr<host::Host> home() {
  static const support::ScratchDirectory data;
  auto host = std::make_unique<host::Host>(support::setup(genesis::reader_app(), data));
  adnetwork::NetworkSettings settings;
  settings.outcome = adnetwork::Outcome::nofill;
  host->services().ads = std::make_unique<adnetwork::SimulatedAdNetwork>(host->player(), settings, nullptr);
  host->start();
  frames(*host, 481);
  return host;
}

// A hundred marks, as a reader who marks a lot keeps them: every verse of chapter 24 (67) in the
// four colours, a note on every third, and the rest on the first verses of the book.
const support::ScratchDirectory& data_with_100_marks() {
  static const support::ScratchDirectory data;
  reader::MarkStore::Marks marks;
  const auto verses = static_cast<std::int32_t>(book::chapter_text(24).size()) - 1;
  for (std::int32_t verse = 1; verse <= verses; ++verse) {
    marks[{24, verse}] = {verse % reader::MarkStore::colours, verse % 3 == 0 ? "Rebeca junto à fonte" : "", verse};
  }
  for (std::int32_t chapter = 1; marks.size() < 100; ++chapter) {
    const auto count = static_cast<std::int32_t>(book::chapter_text(chapter).size()) - 1;
    for (std::int32_t verse = 1; verse <= count && marks.size() < 100; ++verse) marks[{chapter, verse}] = {0, "", 1};
  }
  reader::MarkStore(data.path() / reader::MarkStore::file_name, player::Log()).merge(marks);
  return data;
}

std::unique_ptr<host::Host> chapter_24() {
  auto host = home();
  support::tap(*host, "Button24");
  frames(*host, 6);
  return host;
}

void idle_frame_of_the_home_screen(benchmark::State& state) {
  auto host = home();
  for (auto _ : state) host->player().tick({}, frame);
}
BENCHMARK(idle_frame_of_the_home_screen);

// A still home screen in the light look (0) and the dark one (1): the looks' steps find the
// scene as they left it and look nothing up, and nothing counts as a change: look_changes
// stays 0.
void home_screen_frame_in_each_look(benchmark::State& state) {
  auto host = home();
  appearance::botaonoturno::liga = state.range(0) == 1;
  frames(*host, 2);
  const std::uint64_t before = host->player().look_revision();
  for (auto _ : state) host->player().tick({}, frame);
  state.counters["look_changes"] = static_cast<double>(host->player().look_revision() - before);
}
BENCHMARK(home_screen_frame_in_each_look)->Arg(0)->Arg(1);

void idle_frame_of_the_reading_page(benchmark::State& state) {
  auto host = chapter_24();
  for (auto _ : state) host->player().tick({}, frame);
}
BENCHMARK(idle_frame_of_the_reading_page);

void four_build_steps_of_chapter_24(benchmark::State& state) {
  auto host = chapter_24();
  for (auto _ : state) {
    reader::pagina2::fram = 0;
    frames(*host, 4);
  }
  state.counters["verse_objects"] = static_cast<double>(reader::pagina2::valores);
}
BENCHMARK(four_build_steps_of_chapter_24)->Unit(benchmark::kMillisecond);

double median_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// The same four build steps with a store of a hundred marks and with an empty one, in turns, so
// that the machine's load weighs on both alike. The time is the build's with the marks;
// `marks_cost` is its median over the median without them.
void four_build_steps_of_chapter_24_with_100_marks(benchmark::State& state) {
  auto host = chapter_24();
  auto other =
      std::make_unique<reader::MarkStore>(data_with_100_marks().path() / reader::MarkStore::file_name, player::Log());
  const auto build = [&host] {
    const auto start = std::chrono::steady_clock::now();
    reader::pagina2::fram = 0;
    frames(*host, 4);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> with_marks;
  std::vector<double> without;
  for (auto _ : state) {
    without.push_back(build());
    std::swap(reader::destaque::marcas, other);
    with_marks.push_back(build());
    state.SetIterationTime(with_marks.back());
    std::swap(reader::destaque::marcas, other);
  }
  state.counters["marks"] = static_cast<double>(other->marks().size());
  state.counters["marks_cost"] = median_of(with_marks) / median_of(without);
}
BENCHMARK(four_build_steps_of_chapter_24_with_100_marks)->Unit(benchmark::kMillisecond)->UseManualTime();

// A full picture of the reading page at the canvas's own size, the column moved each time so
// that every picture is really drawn.
void redraw_of_the_reading_page(benchmark::State& state) {
  auto host = chapter_24();
  render::Picture picture;
  picture.resize(static_cast<int>(player::canvas_size.x), static_cast<int>(player::canvas_size.y));
  auto& bar = host->player().get("Scrollbar").get<player::Scrollbar>();
  float value = 0.5F;
  for (auto _ : state) {
    value = value > 0.5F ? 0.4F : 0.6F;
    bar.set_value(value);
    benchmark::DoNotOptimize(host->renderer().draw(host->player(), picture));
  }
}
BENCHMARK(redraw_of_the_reading_page)->Unit(benchmark::kMillisecond);

void unchanged_frame_of_the_reading_page(benchmark::State& state) {
  auto host = chapter_24();
  render::Picture picture;
  picture.resize(static_cast<int>(player::canvas_size.x), static_cast<int>(player::canvas_size.y));
  host->renderer().draw(host->player(), picture);
  for (auto _ : state) {
    host->player().tick({}, frame);
    benchmark::DoNotOptimize(host->renderer().draw(host->player(), picture));
  }
}
BENCHMARK(unchanged_frame_of_the_reading_page);

// One typed letter in the search panel: the query over the book, the list of results made
// anew (up to 200, each measured), the frame, and the picture drawn. The query alternates between
// "e" (the list full, with its notice) and "ex" (a few dozen verses).
void frame_with_a_letter_typed_in_the_search(benchmark::State& state) {
  auto host = home();
  support::tap(*host, "ButtonMenu");
  frames(*host, 30);
  support::tap(*host, "ButtonBuscar");
  render::Picture picture;
  picture.resize(static_cast<int>(player::canvas_size.x), static_cast<int>(player::canvas_size.y));
  player::FrameInput letter;
  letter.typed = "e";
  auto& field = host->player().get("CampoBusca").get<player::TextField>();
  bool full = false;
  for (auto _ : state) {
    state.PauseTiming();
    field.set_text(full ? "" : "e");
    full = !full;
    letter.typed.assign(1, full ? 'e' : 'x');
    state.ResumeTiming();
    host->player().tick(letter, frame);
    benchmark::DoNotOptimize(host->renderer().draw(host->player(), picture));
  }
}
BENCHMARK(frame_with_a_letter_typed_in_the_search)->Unit(benchmark::kMillisecond);

}  // namespace
