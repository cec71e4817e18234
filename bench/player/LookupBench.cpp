// Lookup by name on a screen of 300 objects: the cost every controller pays for each object it
// touches, every frame.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/Host.hpp"
#include "player/Player.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

// 10 panels of 29 objects each under one canvas: 300 objects, names like "Button123".
std::string screen_of_300() {
  nlohmann::json panels = nlohmann::json::array();
  int number = 0;
  for (int p = 0; p < 10; ++p) {
    nlohmann::json children = nlohmann::json::array();
    for (int c = 0; c < 29; ++c) children.push_back({{"name", "Button" + std::to_string(number++)}});
    panels.push_back({{"name", "Panel" + std::to_string(p)}, {"children", children}});
  }
  return nlohmann::json{{"screen", "big"}, {"objects", {{{"name", "Canvas"}, {"children", panels}}}}}.dump();
}

void lookup_by_name_among_300(benchmark::State& state) {
  const support::ScratchDirectory data;
  host::Host host(support::setup({}, data));
  host.designs().add_file("assets.json", "{}");
  host.designs().add_file("big.json", screen_of_300());
  host.start("big");
  const player::Player& player = host.player();
  std::vector<std::string> names;
  for (int i = 0; i < 290; i += 7) names.push_back("Button" + std::to_string(i));
  std::size_t at = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.find(names[at]));
    at = at + 1 == names.size() ? 0 : at + 1;
  }
}
BENCHMARK(lookup_by_name_among_300);

}  // namespace
