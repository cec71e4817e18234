#pragma once
// The 60 Hz frame clock. A window surface has no vsync to wait on, so the loop sleeps until the
// next slot; slots stay on a fixed grid so late wake-ups do not drift the rate, and after a stall
// the clock starts afresh rather than rushing frames to catch up.

#include <chrono>

namespace desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration period = std::chrono::nanoseconds(1'000'000'000 / 60);
  // A frame after a stall (a dragged window, a debugger) counts as this long at most, so
  // animations jump rather than fly off.
  static constexpr float longest_frame = 0.25F;

  // The first frame is due at once.
  explicit FramePacer(Clock::time_point start) : due_(start), previous_(start) {}

  // When the next frame is due.
  [[nodiscard]] Clock::time_point due() const { return due_; }
  // Starts the due frame: its frame time in seconds since the previous one.
  float begin_frame(Clock::time_point now);

 private:
  Clock::time_point due_;
  Clock::time_point previous_;
};

}  // namespace desktop
