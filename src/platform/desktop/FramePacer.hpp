#pragma once
// The frame clock: 60 frames a second, and 10 once the screen has been still. A window surface has
// no vsync to wait on, so the loop sleeps until the next slot; slots stay on a fixed grid so late
// wake-ups do not drift the rate, and after a stall the clock starts afresh rather than rushing
// frames to catch up. A frame's time is the real time since the one before, so at the idle rate it
// grows to match and every sum of frame time stays true.

#include <chrono>

namespace desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration period = std::chrono::nanoseconds(1'000'000'000 / 60);
  // After this long with no input and no change on screen, frames come this far apart.
  static constexpr Clock::duration settle_time = std::chrono::seconds(1);
  static constexpr Clock::duration idle_period = std::chrono::milliseconds(100);
  // A frame after a stall (a dragged window, a debugger) counts as this long at most, so
  // animations jump rather than fly off.
  static constexpr float longest_frame = 0.25F;

  // The first frame is due at once.
  explicit FramePacer(Clock::time_point start) : due_(start), previous_(start), last_change_(start) {}

  // When the next frame is due.
  [[nodiscard]] Clock::time_point due() const { return due_; }
  // Starts the due frame: its frame time in seconds since the previous one.
  float begin_frame(Clock::time_point now);
  // Ends the frame begun last: whether input came or the screen changed in it. A change ends the
  // idle rate at once; a second without one starts it.
  void end_frame(Clock::time_point now, bool changed);
  [[nodiscard]] bool idle() const { return idle_; }

 private:
  [[nodiscard]] Clock::duration current_period() const { return idle_ ? idle_period : period; }

  Clock::time_point due_;
  Clock::time_point previous_;
  Clock::time_point last_change_;
  bool idle_ = false;
};

}  // namespace desktop
