#pragma once
// Opens web addresses with the desktop's opener (`xdg-open`), started with posix_spawn and the
// address as its one argument, never through a shell. The opener runs on its own; collect(),
// called once a frame, reaps the ones that ended and logs an error line for each that failed.
// A store address ("market:") has nothing to open it on a desktop: it is logged and dropped, as
// opened, so no error dialog comes up. Any other kind of address is refused.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "player/Log.hpp"
#include "player/services/UrlOpener.hpp"

namespace desktop {

class SystemUrlOpener final : public player::UrlOpener {
 public:
  // `program` is found on the PATH when it holds no slash.
  explicit SystemUrlOpener(player::Log::Sink log, std::string program = "xdg-open");
  ~SystemUrlOpener() override;
  SystemUrlOpener(const SystemUrlOpener&) = delete;
  SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

  // Throws Failure when the opener cannot be started or the address is of no kind it opens.
  void open(std::string_view url) override;
  void collect();
  [[nodiscard]] std::size_t running() const { return running_.size(); }

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };

  player::Log log_;
  std::string program_;
  std::vector<Child> running_;
};

}  // namespace desktop
