#include "platform/desktop/FramePacer.hpp"

#include <algorithm>

namespace desktop {

float FramePacer::begin_frame(Clock::time_point now) {
  const std::chrono::duration<float> elapsed = now - previous_;
  previous_ = now;
  due_ += period;
  if (due_ <= now) due_ = now + period;
  return std::min(elapsed.count(), longest_frame);
}

}  // namespace desktop
