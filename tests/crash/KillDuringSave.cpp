// Crash safety of the bookmark: a child process saves bookmarks in a loop, each one announced on
// a pipe once its save returned, and is killed with SIGKILL at a random moment. After every kill
// the file must read, without a complaint, as the last bookmark announced or the one after it
// (the save in flight), and the start that reads it must leave the file alone in its folder: a
// save killed midway leaves its temporary file, which the next start removes.
//
//   genesis_kill_during_save [KILLS] [SEED]      (defaults: 1000 kills, seed 1)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "player/Log.hpp"
#include "player/SettingsStore.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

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

[[noreturn]] void save_forever(const std::filesystem::path& file, std::int64_t first, int announce) {
  const player::Log quiet;
  player::SettingsStore store(file, quiet);
  for (std::int64_t n = first;; ++n) {
    const Bookmark b = bookmark(n);
    store.clear();
    store.set_int("capitulo", b.chapter);
    store.set_float("versiculo", b.scroll);
    store.set_int("fonte", b.font);
    store.save();
    if (::write(announce, &n, sizeof n) != sizeof n) ::_exit(3);
  }
}

long files_in(const std::filesystem::path& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

}  // namespace

int main(int argc, char** argv) {
  const long kills = argc > 1 ? std::atol(argv[1]) : 1000;
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1U);
  const support::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.path() / "settings.json";
  std::int64_t announced = -1;  // the last save known to have returned; none yet
  long left_behind = 0;         // temporary files found after a kill, for the closing line
  for (long kill = 0; kill < kills; ++kill) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return 2;
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      ::close(pipe_ends[0]);
      save_forever(file, announced + 1, pipe_ends[1]);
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
    const player::SettingsStore store(file, counting);
    if (const long files = files_in(scratch.path()); files != 1) {
      std::fprintf(stderr, "kill %ld: %ld files in the store's folder after a start, not the file alone\n", kill,
                   files);
      return 1;
    }
    const Bookmark read{store.get_int("capitulo"), store.get_float("versiculo"), store.get_int("fonte")};
    const bool previous = announced >= 0 && read == bookmark(announced);
    const bool next = read == bookmark(announced + 1);
    if (complaints != 0 || !(previous || next)) {
      std::fprintf(stderr, "kill %ld: the file holds neither save %lld nor the next (%d complaints)\n", kill,
                   static_cast<long long>(announced), complaints);
      return 1;
    }
    if (next) announced += 1;
  }
  std::printf(
      "%ld kills, %lld saves: every file read as the last save or the one in flight; %ld temporary files left by "
      "kills, each removed by the next start\n",
      kills, static_cast<long long>(announced + 1), left_behind);
  return 0;
}
