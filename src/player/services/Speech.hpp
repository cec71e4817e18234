#pragma once
// Reads texts aloud with the platform's voice. Speaking runs away from the main thread; what the
// listener hears back comes from that other thread, so the app hands it over to the main thread
// (Player::hand_over) before it touches anything.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace player {

class Speech {
 public:
  struct Line {
    std::int32_t chapter;
    std::int32_t verse;
    std::string text;
  };
  struct Listener {
    std::function<void(std::size_t)> started;  // line i is being read
    std::function<void()> finished;            // every line was read, or the reading was stopped
    std::function<void(std::string)> failed;   // the reading ended early, for this reason
  };

  virtual ~Speech() = default;

  // Reads the lines in order at a rate in words a minute, after stopping any reading before.
  virtual void speak(std::vector<Line> lines, int words_per_minute, Listener listener) = 0;
  // Stops the reading; its listener hears nothing more. Returns once the reading has stopped.
  virtual void stop() = 0;
};

}  // namespace player
