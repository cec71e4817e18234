/*
 * Moves the due time along a grid of slots and switches between two rates.
 */
#include "platform/desktop/FramePacer.hpp"

#include <algorithm>

namespace desktop {

float FramePacer::begin_frame(Clock::time_point now) {
  const std::chrono::duration<float> elapsed = now - previous_;
  previous_ = now;
  due_ += current_period();
  if (due_ <= now) due_ = now + current_period();
  return std::min(elapsed.count(), longest_frame);
}

void FramePacer::end_frame(Clock::time_point now, bool changed) {
  if (changed) {
    last_change_ = now;
    if (idle_) {
      idle_ = false;
      // begin_frame advanced due_ by the idle 100 ms; count about 17 ms from the frame's start
      // instead.
      due_ = previous_ + period;
    }
    return;
  }
  if (!idle_ && now - last_change_ >= settle_time) {
    idle_ = true;
    due_ = previous_ + idle_period;
  }
}

}  // namespace desktop
