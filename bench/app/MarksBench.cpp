// Saving a mark as the reader does it: one verse's highlight changed in a store of a hundred marks
// with notes. Each save writes the whole file beside the old one, flushes it to the disk, renames
// it over the old one and syncs the folder, so the time that counts is the wall time, the disk's
// mostly, not the CPU's. The scratch folder lies in the system's temporary folder, on its disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/reader/MarkStore.hpp"
#include "book/BookText.hpp"
#include "player/Log.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using reader::MarkStore;

void saving_a_highlight_among_100_marks(benchmark::State& state) {
  const support::ScratchDirectory data;
  const std::filesystem::path file = data.path() / MarkStore::file_name;
  MarkStore store(file, player::Log());
  MarkStore::Marks marks;
  for (std::int32_t verse = 1; verse <= 67; ++verse) {
    std::string note = "Gn 24:" + std::to_string(verse) + ": ";
    while (note.size() < 300) note += "o servo de Abraão junto à fonte, ";
    marks[{24, verse}] = {verse % MarkStore::colours, note, 1};
  }
  for (std::int32_t chapter = 1; marks.size() < 100; ++chapter) {
    const auto count = static_cast<std::int32_t>(book::chapter_text(chapter).size()) - 1;
    for (std::int32_t verse = 1; verse <= count && marks.size() < 100; ++verse) marks[{chapter, verse}] = {0, "", 1};
  }
  store.merge(marks);
  std::int64_t time = 2;
  for (auto _ : state) store.highlight(24, {10}, 1, time++);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(saving_a_highlight_among_100_marks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
