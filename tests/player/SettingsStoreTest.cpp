/*
 * Checks what SettingsStore does to real files and to its own memory when it loads, saves and
 * fails. A store reads its file while it is constructed, so a test first puts bytes or some other
 * entry at the path, then builds a store and compares its values, the log lines and the names left
 * in the directory. The fixture counts log lines from `start`, which looping tests move forward
 * before they build the next store. Failed saves come from a size limit, a missing directory or a
 * float that is not finite, and the permission cases run in a forked child that reports by its
 * exit status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include "player/Failure.hpp"
#include "player/Log.hpp"
#include "player/SettingsStore.hpp"
#include "support/FileBytes.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/LogRecorder.hpp"
#include "support/ScratchDirectory.hpp"

namespace player_test {
namespace {

using support::read_file;
using support::write_file;

namespace fs = std::filesystem;
using player::Failure;
using player::SettingsStore;
using support::ScratchDirectory;

// Sorted because a directory iterator gives no fixed order and the tests compare whole lists.
// Links and subdirectories are listed by their own names and not entered.
std::vector<std::string> names_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A file the store could read, made longer than it reads by blanks.
std::string oversized_but_whole() {
  // Valid JSON of 39 bytes. Blanks after a JSON value are legal, so the length alone can make a
  // store refuse the result: 39 bytes and largest_file - 38 blanks make largest_file + 1.
  const std::string whole = R"({"ints": {"capitulo": 3}, "floats": {}})";
  return whole + std::string(SettingsStore::largest_file + 1 - whole.size(), ' ');
}

// The recorder is declared before the log because the log is built from its sink; members are
// constructed in this order and destroyed in reverse.
class Settings : public ::testing::Test {
 protected:
  [[nodiscard]] fs::path file() const { return directory.path() / "settings.json"; }
  [[nodiscard]] std::size_t error_count() const { return recorder.errors_since(start).size(); }
  // An unsigned difference, so `start` must not be greater than the number of lines recorded so
  // far.
  [[nodiscard]] std::size_t line_count() const { return recorder.lines().size() - start; }

  ScratchDirectory directory;
  support::LogRecorder recorder;
  // Zero counts from the first line of the test; recorder.mark() moves it past the lines of
  // earlier cases.
  std::size_t start = 0;
  player::Log log{recorder.sink()};
};

// Keys that were set and then cleared must look the same as keys that were never set. A stored
// zero would read alike, so only has() shows that the key is gone.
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
  // Thirds and 40 / 1.5 have no finite binary or decimal form, so too few written digits would
  // change their bits. The last two are the ends of the positive float range.
  const std::pair<const char*, float> floats[] = {
      {"tenth", 0.1F},
      {"scroll", 0.45548F},
      {"third", 1.0F / 3.0F},
      {"font", 40.0F / 1.5F},
      {"negative", -3.25F},
      {"negative zero", -0.0F},
      {"smallest", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
  };
  // Both ends of the 32-bit range, and a key whose quotes, backslash and accented letter must
  // survive JSON escaping.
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
  // A second store has nothing but the file to take the values from.
  const SettingsStore reread(file(), log);
  for (const auto& [key, value] : floats) {
    SCOPED_TRACE(key);
    // Bits are compared because == holds -0.0 equal to 0.0 and would miss a lost sign.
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
  // With the longer key the new contents cannot pass for the old ones, and they go well past the
  // limit of 8.
  store.set_float("a longer key, so that the file grows", 0.75F);
  {
    // The limit object lives only in this block, so the checks below run after it is destroyed.
    const support::FileSizeLimit full_disk(8);
    EXPECT_THROW(store.save(), Failure);
  }

  EXPECT_EQ(read_file(file()), old_bytes);
  // A single name shows that the failed save also left no temporary file behind.
  EXPECT_EQ(names_in(directory.path()), std::vector<std::string>({"settings.json"}));
  // A fresh store finds 3, not the 4 that was never saved.
  EXPECT_EQ(SettingsStore(file(), log).get_int("capitulo"), 3);
}

TEST_F(Settings, ASaveIntoAMissingDirectoryThrows) {
  // The directory "gone" is never made, and a save has to report that, not create it.
  SettingsStore store(directory.path() / "gone" / "settings.json", log);
  store.set_int("capitulo", 3);
  EXPECT_THROW(store.save(), Failure);
}

TEST_F(Settings, ASaveRefusesAFloatThatCouldNotBeReadBackAndLeavesTheOldFileWhole) {
  SettingsStore store(file(), log);
  store.set_int("capitulo", 3);
  store.save();
  const std::string old_bytes = read_file(file());

  // JSON has no form for NaN or infinity. set_float takes them without complaint; the refusal
  // comes at the save, before the old file is changed.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    store.set_float("valor", bad);
    EXPECT_THROW(store.save(), Failure);
    EXPECT_EQ(read_file(file()), old_bytes);
  }
}

TEST_F(Settings, ADamagedFileIsSetAsideLoggedAndReadAsEmpty) {
  // Broken syntax, a missing section, a section of the wrong kind or a value of the wrong type.
  // The null entry stands for contents that are built at run time, since their length depends on
  // largest_file.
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
      {"a text for a float", R"({"ints": {"capitulo": 3}, "floats": {"valor": "0.5"}})"},
      {"null for a float", R"({"ints": {"capitulo": 3}, "floats": {"valor": null}})"},
      {"past the size cap", nullptr},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // A directory for each case, so that the copy set aside by one case is not counted in the
    // next.
    const ScratchDirectory scratch;
    const fs::path path = scratch.path() / "settings.json";
    const std::string content = bytes != nullptr ? std::string(bytes) : oversized_but_whole();
    write_file(path, content);
    start = recorder.mark();

    const SettingsStore store(path, log);

    // In the float cases "capitulo" is a good 3 and is still absent: one value of the wrong type
    // rejects the whole file.
    EXPECT_FALSE(store.has("capitulo"));
    EXPECT_EQ(store.get_int("capitulo"), 0);
    EXPECT_EQ(error_count(), 1U);
    EXPECT_EQ(line_count(), 1U);
    EXPECT_FALSE(fs::exists(path));
    const std::vector<std::string> names = names_in(scratch.path());
    ASSERT_EQ(names.size(), 1U);
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(names[0].rfind("settings.json.damaged-", 0), 0U) << names[0];
    EXPECT_EQ(read_file(scratch.path() / names[0]), content);
  }
}

TEST_F(Settings, ANumberNoKeyCanHoldIsLeftOutAloneAndTheFileKept) {
  // The types are right but the sizes are not. 4294967299 is 2^32 + 3 and would wrap to 3 in 32
  // bits; 1e39 is past the largest float, about 3.4e38.
  const std::string bytes =
      R"({"ints": {"capitulo": 4294967299, "fonte": 50}, "floats": {"versiculo": 1e39, "valor": -1e39, "ok": 0.5}})";
  write_file(file(), bytes);

  const SettingsStore store(file(), log);

  EXPECT_FALSE(store.has("capitulo"));
  EXPECT_FALSE(store.has("versiculo"));
  EXPECT_FALSE(store.has("valor"));
  EXPECT_EQ(store.get_int("fonte"), 50);
  EXPECT_EQ(store.get_float("ok"), 0.5F);
  const std::vector<std::string> errors = recorder.errors_since(start);
  // One line for each number left out, the first naming its key.
  ASSERT_EQ(errors.size(), 3U);
  EXPECT_NE(errors[0].find("\"capitulo\""), std::string::npos) << errors[0];
  EXPECT_EQ(read_file(file()), bytes);
  EXPECT_EQ(names_in(directory.path()), std::vector<std::string>({"settings.json"}));
}

// Three damaged files follow each other at once, so names that differed only by the second could
// collide and overwrite a copy. Each constructor moves its file away, which frees the path for the
// next write.
TEST_F(Settings, TwoDamagedStartsInOneSecondKeepBothCopies) {
  const std::string first = "{damaged";
  const std::string second = "{damaged again";
  write_file(file(), first);
  { const SettingsStore store(file(), log); }
  write_file(file(), second);
  { const SettingsStore store(file(), log); }
  write_file(file(), "{");
  { const SettingsStore store(file(), log); }

  const std::vector<std::string> names = names_in(directory.path());
  ASSERT_EQ(names.size(), 3U);
  std::vector<std::string> contents;
  for (const auto& name : names) contents.push_back(read_file(directory.path() / name));
  std::sort(contents.begin(), contents.end());
  // A string sorts before a longer one that it begins, hence this order.
  EXPECT_EQ(contents, (std::vector<std::string>{"{", first, second}));
}

// What can stand at the file's place besides a file. Each is set aside, so that the next save
// can write a file there, and the store starts empty with one error line.
TEST_F(Settings, WhatIsNotARegularFileIsSetAsideUnopened) {
  // Opening these could hang or mislead: a FIFO waits for a writer, /dev/zero has no end, a link
  // to itself cannot be resolved, and a dangling link looks like a missing file to a check that
  // follows links.
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
      {"a link to itself", [](const fs::path& path) { fs::create_symlink(path, path); }},
      {"a link to a device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
      {"a dangling link", [](const fs::path& path) { fs::create_symlink(path.string() + ".nowhere", path); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const ScratchDirectory scratch;
    const fs::path path = scratch.path() / "settings.json";
    make(path);
    start = recorder.mark();

    SettingsStore store(path, log);

    EXPECT_FALSE(store.has("capitulo"));
    EXPECT_EQ(error_count(), 1U);
    EXPECT_EQ(line_count(), 1U);
    // symlink_status looks at the entry itself. A plain exists() follows links and would call a
    // dangling link absent even if it were still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    store.set_int("capitulo", 5);
    store.save();
    EXPECT_EQ(SettingsStore(path, log).get_int("capitulo"), 5);
  }
}

TEST_F(Settings, AFileThatCannotBeReachedIsOneLogLineAndAnEmptyStore) {
  // A name of 300 characters is over the usual limit of 255, so the lookup fails with another
  // error than "no such file", which would be silent.
  const fs::path too_long = directory.path() / std::string(300, 'x') / "settings.json";
  const SettingsStore store(too_long, log);
  EXPECT_FALSE(store.has("capitulo"));
  EXPECT_EQ(error_count(), 1U);
}

// An intact file that the permissions keep from the program, or the folder it is in: not damage.
// The file stays where it is, untouched by a save, with one line, and the store is empty.
// Permissions do not hold the superuser back, so the store runs as nobody when the test runs as
// root.
TEST_F(Settings, AFileThatCannotBeReadIsLeftAsItIsWithOneLineAndAnEmptyStore) {
  // The permissions are the folder's. With none, the file cannot be reached; with all, only the
  // file's own mode can stand in the way.
  const std::pair<const char*, fs::perms> cases[] = {
      {"a folder that cannot be entered", fs::perms::none},
      {"a file that cannot be read", fs::perms::all},
  };
  const std::string whole = R"({"ints": {"capitulo": 3}, "floats": {}})";
  for (const auto& [name, folder_perms] : cases) {
    SCOPED_TRACE(name);
    const ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "locked";
    fs::create_directory(folder);
    write_file(folder / "settings.json", whole);
    // Owner only, so a child that has gone from root to user 65534 cannot open it.
    fs::permissions(folder / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(folder, folder_perms);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group goes first, because after setuid the process has no right to change it. Status 3
      // tells a failed switch from a failed check, which gives 1.
      if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
      // The child works on a copy of the parent's memory, so it records and checks its own lines
      // and passes back only an exit status.
      support::LogRecorder lines;
      const player::Log child_log(lines.sink());
      SettingsStore store(folder / "settings.json", child_log);
      store.set_int("capitulo", 9);
      store.save();
      // The save must return without throwing and leave 9 in memory. _exit then skips destructors,
      // so the child does not clean up the directory it shares with the parent.
      const bool said = lines.errors().size() == 1U && lines.errors()[0].find("cannot be read") != std::string::npos;
      ::_exit(store.get_int("capitulo") == 9 && said && lines.lines().size() == 1U ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Opened again before the checks, which have to read the folder.
    fs::permissions(folder, fs::perms::owner_all);
    // A child ended by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(folder / "settings.json"), whole);
    EXPECT_EQ(names_in(folder), std::vector<std::string>({"settings.json"}));
  }
}

// Saves killed midway leave their temporary files; a start removes those, and nothing else.
TEST_F(Settings, AStartRemovesOnlyTheStoresOwnStaleTemporaryFiles) {
  const fs::path target = directory.path() / "target";
  write_file(target, "keep me");
  write_file(directory.path() / "settings.json.tmp-a1B2c3", "{");
  write_file(directory.path() / "settings.json.tmp-Zz9900", "");
  // Near misses: another file's prefix, then five characters, seven, and six with a hyphen among
  // them. The two names that are removed end in exactly six letters or digits.
  const std::vector<std::string> kept{"other.json.tmp-a1B2c3", "settings.json.tmp-a1B2c", "settings.json.tmp-a1B2c34",
                                      "settings.json.tmp-a1-2c3"};
  for (const std::string& name : kept) write_file(directory.path() / name, "not the store's");
  // The link and the folder have fitting names, so only their kind saves them.
  fs::create_symlink(target, directory.path() / "settings.json.tmp-link00");
  fs::create_directory(directory.path() / "settings.json.tmp-fold00");

  const SettingsStore store(file(), log);

  std::vector<std::string> left = kept;
  left.insert(left.end(), {"settings.json.tmp-fold00", "settings.json.tmp-link00", "target"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(names_in(directory.path()), left);
  EXPECT_EQ(read_file(target), "keep me");
  EXPECT_EQ(line_count(), 0U);
}

TEST_F(Settings, ASaveNeverWritesThroughALinkPlantedBesideTheFile) {
  const fs::path target = directory.path() / "target";
  write_file(target, "keep me");
  // Names that a save might pick for a temporary or backup file. Opening one for writing would
  // follow the link and overwrite the target.
  for (const char* planted : {"settings.json.tmp", "settings.json.tmp-000000", "settings.json~"}) {
    fs::create_symlink(target, directory.path() / planted);
  }
  SettingsStore store(file(), log);
  store.set_int("capitulo", 7);
  store.save();

  EXPECT_EQ(read_file(target), "keep me");
  // Asked of the entry itself, so a link to a regular file would not pass.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
  EXPECT_EQ(SettingsStore(file(), log).get_int("capitulo"), 7);
  EXPECT_EQ(names_in(directory.path()),
            (std::vector<std::string>{"settings.json", "settings.json.tmp", "settings.json.tmp-000000",
                                      "settings.json~", "target"}));
}

TEST_F(Settings, AFailedSaveLeavesTheStoreInMemoryAsTheFileHoldsIt) {
  SettingsStore store(file(), log);
  store.set_int("capitulo", 3);
  store.set_float("versiculo", 0.25F);
  store.save();

  // Clearing first means the failed save must undo three kinds of change: "versiculo" removed,
  // "capitulo" changed from 3 to 4, and two keys added.
  store.clear();
  store.set_int("capitulo", 4);
  store.set_int("fonte", 50);
  store.set_float("a longer key, so that the file grows", 0.75F);
  {
    const support::FileSizeLimit full_disk(8);
    EXPECT_THROW(store.save(), Failure);
  }

  EXPECT_EQ(store.get_int("capitulo"), 3);
  EXPECT_EQ(store.get_float("versiculo"), 0.25F);
  EXPECT_FALSE(store.has("fonte"));
  EXPECT_FALSE(store.has("a longer key, so that the file grows"));
}

TEST_F(Settings, AMissingFileIsAnEmptyStoreWithoutALogLine) {
  const SettingsStore store(file(), log);
  EXPECT_FALSE(store.has("capitulo"));
  EXPECT_EQ(line_count(), 0U);
  // Building a store does not create the file; only a save does.
  EXPECT_TRUE(names_in(directory.path()).empty());
}

}  // namespace
}  // namespace player_test
