/*
 * Starts one opener process for each web address and keeps its pid and address in running_ until
 * it is reaped. open() sorts addresses by their prefix alone; collect() polls the list without
 * blocking. A failed start is thrown at open()'s caller, while a failure after the start can only
 * reach the log, at a later collect().
 */
#include "platform/desktop/SystemUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstring>
#include <string>

#include "player/Failure.hpp"

extern char** environ;

namespace desktop {
namespace {

bool is_web_address(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }
bool is_store_address(std::string_view url) { return url.starts_with("market:"); }

// A child that exits with 3 gives "exit code 3", one killed by SIGKILL "signal 9".
std::string outcome(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(player::Log::Sink log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

// An opener still running when the app ends is left to finish on its own; the ones that ended
// are reaped.
SystemUrlOpener::~SystemUrlOpener() { collect(); }

void SystemUrlOpener::open(std::string_view url) {
  std::string address(url);
  if (is_store_address(url)) {
    log_.info("no store app on this desktop opens " + address + "; the address is dropped");
    return;
  }
  if (!is_web_address(url)) throw player::Failure("no program on this desktop opens " + address);
  std::string program = program_;
  // The child gets its own copy of these strings, so `address` may be moved from once the spawn
  // has returned. The null ends the list.
  std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, not errno. A failure seen only in the child may come as
  // exit code 127, which collect() logs.
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ);
  if (failed != 0) {
    throw player::Failure("cannot start " + program_ + " to open " + address + ": " + std::strerror(failed));
  }
  running_.push_back({pid, std::move(address)});
}

void SystemUrlOpener::collect() {
  std::erase_if(running_, [this](const Child& child) {
    int status = 0;
    const pid_t ended = waitpid(child.pid, &status, WNOHANG);
    // Still running: it stays listed for the next poll.
    if (ended == 0) return false;
    if (ended < 0) return true;  // not ours to wait for any more
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      log_.error(program_ + " could not open " + child.url + " (" + outcome(status) + ")");
    }
    return true;
  });
}

}  // namespace desktop
