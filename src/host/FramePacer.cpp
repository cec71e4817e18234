/*
 * Sets when the next frame is due and slows down while nothing changes, from full to idle to rest;
 * a change goes straight back to full. begin_frame comes first in each frame, as end_frame counts
 * new due times from the start it stored.
 */
#include "host/FramePacer.hpp"

#include <algorithm>

#include "player/Player.hpp"

namespace host {

FramePacer::Clock::duration FramePacer::current_period() const {
  switch (pace_) {
    case Pace::full:
      return period;
    case Pace::idle:
      return idle_period;
    case Pace::rest:
      return rest_period;
  }
  return period;
}

std::optional<FramePacer::Clock::time_point> FramePacer::next_due(const player::Player& player, Clock::time_point now) {
  const std::optional<double> due = player.next_due();
  if (!due) return std::nullopt;
  // Something already overdue counts as due now, not in the past.
  const std::chrono::duration<double> left(std::max(*due - player.time(), 0.0));
  return now + std::chrono::duration_cast<Clock::duration>(left);
}

FramePacer::Clock::duration FramePacer::wait(Clock::time_point now) const {
  return std::max(due_ - now, Clock::duration::zero());
}

float FramePacer::begin_frame(Clock::time_point now) {
  const std::chrono::duration<float> elapsed = now - previous_;
  const std::chrono::duration<float> planned = due_ - previous_;
  previous_ = now;
  due_ += current_period();
  // A late frame drops the missed slots: with a period of 16, due at 100 and begun at 130, the
  // next is due at 146, not 116.
  if (due_ <= now) due_ = now + current_period();
  // A planned long wait counts in full; only the delay beyond it is capped.
  return std::min(elapsed.count(), planned.count() + longest_frame);
}

void FramePacer::end_frame(Clock::time_point now, bool changed, std::optional<Clock::time_point> next_due) {
  if (changed) {
    last_change_ = now;
    if (pace_ != Pace::full) {
      pace_ = Pace::full;
      due_ = previous_ + period;
    }
    return;
  }
  const Clock::duration still = now - last_change_;
  if (pace_ == Pace::full && still >= settle_time) {
    pace_ = Pace::idle;
    due_ = previous_ + idle_period;
  }
  // Tested after the step above, so one call can go from full through idle to rest.
  if (pace_ == Pace::idle && rest_ == Rest::when_still && still >= rest_time) {
    pace_ = Pace::rest;
    due_ = previous_ + rest_period;
  }
  // What falls due before the next slot brings the frame forward to it.
  if (pace_ != Pace::full && next_due && *next_due < due_) due_ = std::max(*next_due, now);
}

}  // namespace host
