#pragma once
// The frame clock of every backend that paces its own frames: 60 frames a second, 10 once the
// screen has been still for a second, and where the loop can be woken (by input, and by a call
// handed over from another thread), none but the ones needed once it has been still for longer: a
// frame when something falls due, and one a second at least. Slots stay on a fixed grid so late
// wake-ups do not drift the rate, and after a stall the clock starts afresh rather than rushing
// frames to catch up. A frame's time is the real time since the one before, so at the slower
// rates it grows to match and every sum of frame time stays true.
//
// It reads no clock: the backend hands it the time of its own steady clock (see Clock) at the
// start and the end of each frame, and asks it how long to wait for the next one. A backend whose
// frames at the full rate come from elsewhere (a browser's paint) asks only while idle().

#include <chrono>
#include <optional>

namespace player {
class Player;
}

namespace host {

class FramePacer {
 public:
  // Times on any steady clock, as nanoseconds since that clock's own origin.
  struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;
  };
  static constexpr Clock::duration period = std::chrono::nanoseconds(1'000'000'000 / 60);
  // After this long with no input and no change on screen, frames come this far apart.
  static constexpr Clock::duration settle_time = std::chrono::seconds(1);
  static constexpr Clock::duration idle_period = std::chrono::milliseconds(100);
  // After this long, a loop that can be woken rests: frames come this far apart at most.
  static constexpr Clock::duration rest_time = std::chrono::seconds(3);
  static constexpr Clock::duration rest_period = std::chrono::seconds(1);
  // A frame after a stall (a dragged window, a debugger, a hidden tab) counts as the wait planned
  // for it and this much more at most, so animations jump rather than fly off.
  static constexpr float longest_frame = 0.25F;

  enum class Rest { never, when_still };

  // A reading of another steady clock on the pacer's.
  template <class Duration>
  [[nodiscard]] static Clock::time_point at(Duration since_origin) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since_origin));
  }
  // When the player next has something to do that no input brings about (a delayed task, a
  // service's answer), on the pacer's clock; none: nothing waits on time.
  [[nodiscard]] static std::optional<Clock::time_point> next_due(const player::Player& player, Clock::time_point now);

  // The first frame is due at once.
  explicit FramePacer(Clock::time_point start, Rest rest = Rest::never)
      : due_(start), previous_(start), last_change_(start), rest_(rest) {}

  // When the next frame is due, and how long from `now` that is (nothing once it is due).
  [[nodiscard]] Clock::time_point due() const { return due_; }
  [[nodiscard]] Clock::duration wait(Clock::time_point now) const;
  // Starts the due frame: its frame time in seconds since the previous one.
  float begin_frame(Clock::time_point now);
  // Ends the frame begun last: whether input came or the screen changed in it, and when the app
  // next has something to do that no input brings about (none: nothing). A change ends the slower
  // rates at once; a second without one starts the idle rate, and a longer stillness the rest.
  void end_frame(Clock::time_point now, bool changed, std::optional<Clock::time_point> next_due = std::nullopt);
  // The loop waits for input between frames, at the idle rate or at rest.
  [[nodiscard]] bool idle() const { return pace_ != Pace::full; }
  [[nodiscard]] bool resting() const { return pace_ == Pace::rest; }

 private:
  enum class Pace { full, idle, rest };
  [[nodiscard]] Clock::duration current_period() const;

  Clock::time_point due_;
  Clock::time_point previous_;
  Clock::time_point last_change_;
  Rest rest_;
  Pace pace_ = Pace::full;
};

}  // namespace host
