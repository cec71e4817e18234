// The settings store reading any bytes as its file. It never fails to start; what it could not
// use is set aside byte for byte; and what it read saves to a file that reads back without a
// word and saves to the same bytes again.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "player/Log.hpp"
#include "player/SettingsStore.hpp"

namespace {

namespace fs = std::filesystem;

fs::path scratch_folder() {
  // Memory-backed where there is one: every input is saved and flushed twice.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "genesis-fuzz-settings-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = scratch_folder();
  const fs::path file = folder / player::SettingsStore::file_name;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << input;

  int lines = 0;
  const player::Log counting([&lines](player::LogLevel, std::string_view) { ++lines; });
  player::SettingsStore store(file, counting);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path() != file && bytes_of(entry.path()) != input) std::abort();  // a set-aside copy lost bytes
  }
  store.save();
  const std::string saved = bytes_of(file);

  lines = 0;
  player::SettingsStore again(file, counting);
  if (lines != 0) std::abort();  // the store's own file read back with a complaint
  again.save();
  if (bytes_of(file) != saved) std::abort();

  for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  return 0;
}
