// Crash safety of what the reader keeps: a child process saves in a loop, each save announced on a
// pipe once it returned, and is killed with SIGKILL at a random moment. After every kill the file
// must read, without a complaint, as the last save announced or the one after it (the save in
// flight), and the start that reads it must leave the file alone in its folder: a save killed
// midway leaves its temporary file, which the next start removes. Two files are put through it:
// the bookmark in the settings store, and the marks (highlights with notes of a few hundred
// bytes, so that each save writes tens of kilobytes).
//
//   genesis_kill_during_save [KILLS] [SEED] [bookmark|marks]   (defaults: 1000 kills, seed 1, bookmark)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "app/reader/MarkStore.hpp"
#include "player/Log.hpp"
#include "player/SettingsStore.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

// What is saved, save after save: the file's name, the child's loop of saves from a number on,
// and a start of the program, which answers whether what it read is save number n.
struct Saved {
  const char* file_name;
  std::function<void(const std::filesystem::path& file, std::int64_t first, const std::function<void(std::int64_t)>&)>
      save_from;
  std::function<std::function<bool(std::int64_t)>(const std::filesystem::path& file, const player::Log& log)> start;
};

struct Bookmark {
  std::int32_t chapter;
  float scroll;
  std::int32_t font;
  bool operator==(const Bookmark&) const = default;
};

// The bookmark of save number n; neighbours differ in every value.
Bookmark bookmark(std::int64_t n) {
  return {static_cast<std::int32_t>(n % 50), static_cast<float>(n % 997) / 997.0F,
          static_cast<std::int32_t>(20 + n % 3 * 10)};
}

Saved bookmarks() {
  return {player::SettingsStore::file_name.data(),
          [](const std::filesystem::path& file, std::int64_t first, const std::function<void(std::int64_t)>& saved) {
            const player::Log quiet;
            player::SettingsStore store(file, quiet);
            for (std::int64_t n = first;; ++n) {
              const Bookmark b = bookmark(n);
              store.clear();
              store.set_int("capitulo", b.chapter);
              store.set_float("versiculo", b.scroll);
              store.set_int("fonte", b.font);
              store.save();
              saved(n);
            }
          },
          [](const std::filesystem::path& file, const player::Log& log) -> std::function<bool(std::int64_t)> {
            const auto store = std::make_shared<player::SettingsStore>(file, log);
            return [store](std::int64_t n) {
              return n >= 0 && Bookmark{store->get_int("capitulo"), store->get_float("versiculo"),
                                        store->get_int("fonte")} == bookmark(n);
            };
          }};
}

using reader::MarkStore;

// Save number n marks the first verse of chapter n % 50 + 1 anew, with a colour and a note of its
// own, so after save n the chapters hold the marks of saves n - 49 to n.
MarkStore::Verse verse_of(std::int64_t n) { return {static_cast<std::int32_t>(n % 50 + 1), 1}; }

MarkStore::Mark mark_of(std::int64_t n) {
  std::string note = "nota " + std::to_string(n) + ": ";
  for (std::int64_t i = 0; i < 20 + n % 30; ++i) note += "Abraão creu ";
  return {static_cast<std::int32_t>(n % MarkStore::colours), note, n};
}

MarkStore::Marks marks_after(std::int64_t n) {
  MarkStore::Marks marks;
  for (std::int64_t k = std::max<std::int64_t>(0, n - 49); k <= n; ++k) marks[verse_of(k)] = mark_of(k);
  return marks;
}

Saved marks() {
  return {MarkStore::file_name,
          [](const std::filesystem::path& file, std::int64_t first, const std::function<void(std::int64_t)>& saved) {
            const player::Log quiet;
            MarkStore store(file, quiet);
            for (std::int64_t n = first;; ++n) {
              store.merge({{verse_of(n), mark_of(n)}});
              saved(n);
            }
          },
          [](const std::filesystem::path& file, const player::Log& log) -> std::function<bool(std::int64_t)> {
            const auto store = std::make_shared<MarkStore>(file, log);
            return [store](std::int64_t n) { return n >= 0 && store->marks() == marks_after(n); };
          }};
}

long files_in(const std::filesystem::path& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

}  // namespace

int main(int argc, char** argv) {
  const long kills = argc > 1 ? std::atol(argv[1]) : 1000;
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1U);
  const std::string_view what = argc > 3 ? argv[3] : "bookmark";
  if (what != "bookmark" && what != "marks") {
    std::fprintf(stderr, "usage: genesis_kill_during_save [KILLS] [SEED] [bookmark|marks]\n");
    return 2;
  }
  const Saved saved = what == "marks" ? marks() : bookmarks();
  const support::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.path() / saved.file_name;
  std::int64_t announced = -1;  // the last save known to have returned; none yet
  long left_behind = 0;         // temporary files found after a kill, for the closing line
  for (long kill = 0; kill < kills; ++kill) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return 2;
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      ::close(pipe_ends[0]);
      saved.save_from(file, announced + 1, [announce = pipe_ends[1]](std::int64_t n) {
        if (::write(announce, &n, sizeof n) != sizeof n) ::_exit(3);
      });
      ::_exit(3);
    }
    ::close(pipe_ends[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (std::int64_t n = 0; ::read(pipe_ends[0], &n, sizeof n) == sizeof n;) announced = n;
    ::close(pipe_ends[0]);
    if (!std::filesystem::exists(file)) {
      if (announced < 0) continue;  // killed before its first save returned
      std::fprintf(stderr, "kill %ld: the file is gone after save %lld\n", kill, static_cast<long long>(announced));
      return 1;
    }

    left_behind += files_in(scratch.path()) - 1;
    int complaints = 0;
    const player::Log counting([&complaints](player::LogLevel, std::string_view) { ++complaints; });
    const std::function<bool(std::int64_t)> holds = saved.start(file, counting);
    if (const long files = files_in(scratch.path()); files != 1) {
      std::fprintf(stderr, "kill %ld: %ld files in the store's folder after a start, not the file alone\n", kill,
                   files);
      return 1;
    }
    const bool previous = holds(announced);
    const bool next = holds(announced + 1);
    if (complaints != 0 || !(previous || next)) {
      std::fprintf(stderr, "kill %ld: the file holds neither save %lld nor the next (%d complaints)\n", kill,
                   static_cast<long long>(announced), complaints);
      return 1;
    }
    if (next) announced += 1;
  }
  std::printf(
      "%ld kills, %lld saves of the %.*s: every file read as the last save or the one in flight; %ld temporary files "
      "left by kills, each removed by the next start\n",
      kills, static_cast<long long>(announced + 1), static_cast<int>(what.size()), what.data(), left_behind);
  return 0;
}
