#include <benchmark/benchmark.h>

#include "book/Book.hpp"

namespace {

// Each round also releases the previous round's lists, as a rebuild in the app does.
void BM_BookBuild(benchmark::State& state) {
  book::Book book;
  for (auto _ : state) {
    book.build();
    benchmark::DoNotOptimize(book.quantlist().data());
  }
}
BENCHMARK(BM_BookBuild);

}  // namespace
