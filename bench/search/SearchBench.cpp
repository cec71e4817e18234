// The search index: building it from the embedded book (it is built once, at start-up) and one
// query over the whole book, as each typed letter asks (a frame is 16.7 ms).

#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <string_view>

#include "app/search/SearchIndex.hpp"
#include "book/BookText.hpp"

namespace {

void building_the_index(benchmark::State& state) {
  std::array<std::span<const std::string_view>, book::chapter_count> chapters;
  for (int number = 1; number <= book::chapter_count; ++number) {
    chapters[static_cast<std::size_t>(number - 1)] = book::chapter_text(number);
  }
  for (auto _ : state) {
    search::SearchIndex index(chapters);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(building_the_index)->Unit(benchmark::kMillisecond);

// One letter matches most of the book; a name a hundred verses; a phrase a few dozen.
void one_query_over_the_book(benchmark::State& state, std::string_view query) {
  const search::SearchIndex& index = search::SearchIndex::book();
  std::size_t total = 0;
  for (auto _ : state) {
    const search::SearchIndex::Results found = index.find(query, 200);
    total = found.total;
    benchmark::DoNotOptimize(found);
  }
  state.counters["verses"] = static_cast<double>(total);
}
BENCHMARK_CAPTURE(one_query_over_the_book, one_letter, "e")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_query_over_the_book, name, "abraao")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_query_over_the_book, phrase, "senhor deus")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_query_over_the_book, nothing_found, "zzzz")->Unit(benchmark::kMicrosecond);

}  // namespace
