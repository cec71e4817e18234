#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include "player/Failure.hpp"
#include "player/Log.hpp"
#include "player/SettingsStore.hpp"
#include "support/LogRecorder.hpp"
#include "support/ScratchDirectory.hpp"

namespace player_test {
namespace {

namespace fs = std::filesystem;
using player::Failure;
using support::ScratchDirectory;
using player::SettingsStore;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> names_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every file of the process may grow to `bytes` only; a write past that fails as on a full
// disk, and no privilege lets the process past it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, [](int) {});
    const rlimit limited{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

class Settings : public ::testing::Test {
 protected:
  [[nodiscard]] fs::path file() const { return directory.path() / "settings.json"; }
  [[nodiscard]] std::size_t error_count() const { return recorder.errors_since(start).size(); }
  [[nodiscard]] std::size_t line_count() const { return recorder.lines().size() - start; }

  ScratchDirectory directory;
  support::LogRecorder recorder;
  std::size_t start = 0;
  player::Log log{recorder.sink()};
};

TEST_F(Settings, AbsentKeysReadAsZero) {
  SettingsStore store(file(), log);
  store.set_int("capitulo", 12);
  store.set_float("valor", 0.5F);
  store.clear();

  EXPECT_EQ(store.get_int("capitulo"), 0);
  EXPECT_EQ(store.get_float("valor"), 0.0F);
  EXPECT_EQ(store.get_int("never"), 0);
  EXPECT_EQ(store.get_float("never"), 0.0F);
  EXPECT_FALSE(store.has("capitulo"));
}

TEST_F(Settings, ASaveReadsBackWithEveryValueExact) {
  const std::pair<const char*, float> floats[] = {
      {"tenth", 0.1F},
      {"scroll", 0.45548F},
      {"third", 1.0F / 3.0F},
      {"font", 40.0F / 1.5F},
      {"negative", -3.25F},
      {"smallest", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
  };
  const std::pair<const char*, std::int32_t> ints[] = {
      {"capitulo", 49},
      {"lowest", std::numeric_limits<std::int32_t>::min()},
      {"highest", std::numeric_limits<std::int32_t>::max()},
      {"versículo \"1\"\\", 7},
  };
  {
    SettingsStore store(file(), log);
    for (const auto& [key, value] : floats) store.set_float(key, value);
    for (const auto& [key, value] : ints) store.set_int(key, value);
    store.save();
  }
  const SettingsStore reread(file(), log);
  for (const auto& [key, value] : floats) {
    SCOPED_TRACE(key);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reread.get_float(key)), std::bit_cast<std::uint32_t>(value));
  }
  for (const auto& [key, value] : ints) {
    SCOPED_TRACE(key);
    EXPECT_EQ(reread.get_int(key), value);
  }
  EXPECT_EQ(line_count(), 0U);
}

TEST_F(Settings, AFailedSaveThrowsAndLeavesTheOldFileWhole) {
  SettingsStore store(file(), log);
  store.set_int("capitulo", 3);
  store.set_float("valor", 0.25F);
  store.save();
  const std::string old_bytes = read_file(file());

  store.set_int("capitulo", 4);
  store.set_float("a longer key, so that the file grows", 0.75F);
  {
    const FileSizeLimit full_disk(8);
    EXPECT_THROW(store.save(), Failure);
  }

  EXPECT_EQ(read_file(file()), old_bytes);
  EXPECT_EQ(names_in(directory.path()), std::vector<std::string>({"settings.json"}));
  EXPECT_EQ(SettingsStore(file(), log).get_int("capitulo"), 3);
}

TEST_F(Settings, ASaveIntoAMissingDirectoryThrows) {
  SettingsStore store(directory.path() / "gone" / "settings.json", log);
  store.set_int("capitulo", 3);
  EXPECT_THROW(store.save(), Failure);
}

TEST_F(Settings, ASaveRefusesAFloatThatCouldNotBeReadBackAndLeavesTheOldFileWhole) {
  SettingsStore store(file(), log);
  store.set_int("capitulo", 3);
  store.save();
  const std::string old_bytes = read_file(file());

  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    store.set_float("valor", bad);
    EXPECT_THROW(store.save(), Failure);
    EXPECT_EQ(read_file(file()), old_bytes);
  }
}

TEST_F(Settings, ADamagedFileIsSetAsideLoggedAndReadAsEmpty) {
  const std::pair<const char*, const char*> cases[] = {
      {"not JSON", R"({"ints": {"capitulo": )"},
      {"empty", ""},
      {"not an object", "[1, 2]"},
      {"no integers", R"({"floats": {}})"},
      {"integers not an object", R"({"ints": 5, "floats": {}})"},
      {"integers an array", R"({"ints": [3], "floats": {}})"},
      {"a text for an integer", R"({"ints": {"capitulo": "3"}, "floats": {}})"},
      {"true for an integer", R"({"ints": {"capitulo": true}, "floats": {}})"},
      {"a fraction for an integer", R"({"ints": {"capitulo": 2.5}, "floats": {}})"},
      {"an integer past 32 bits", R"({"ints": {"capitulo": 4294967299}, "floats": {}})"},
      {"a text for a float", R"({"ints": {"capitulo": 3}, "floats": {"valor": "0.5"}})"},
      {"null for a float", R"({"ints": {"capitulo": 3}, "floats": {"valor": null}})"},
      {"a float past the float range", R"({"ints": {"capitulo": 3}, "floats": {"valor": 1e39}})"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const ScratchDirectory scratch;
    const fs::path path = scratch.path() / "settings.json";
    write_file(path, bytes);
    start = recorder.mark();

    const SettingsStore store(path, log);

    EXPECT_FALSE(store.has("capitulo"));
    EXPECT_EQ(store.get_int("capitulo"), 0);
    EXPECT_EQ(error_count(), 1U);
    EXPECT_EQ(line_count(), 1U);
    EXPECT_FALSE(fs::exists(path));
    const std::vector<std::string> names = names_in(scratch.path());
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(names[0].rfind("settings.json.damaged-", 0), 0U) << names[0];
    EXPECT_EQ(read_file(scratch.path() / names[0]), bytes);
  }
}

TEST_F(Settings, AMissingFileIsAnEmptyStoreWithoutALogLine) {
  const SettingsStore store(file(), log);
  EXPECT_FALSE(store.has("capitulo"));
  EXPECT_EQ(line_count(), 0U);
  EXPECT_TRUE(names_in(directory.path()).empty());
}

}  // namespace
}  // namespace player_test
