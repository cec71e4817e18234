#include "platform/desktop/FramePacer.hpp"

#include <algorithm>

namespace desktop {

std::uint32_t FramePacer::wait_ms(Clock::time_point now) const {
  if (now >= due_) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due_ - now);
  return static_cast<std::uint32_t>(wait.count());
}

float FramePacer::begin_frame(Clock::time_point now) {
  const std::chrono::duration<float> elapsed = now - previous_;
  previous_ = now;
  due_ += period;
  if (due_ <= now) due_ = now + period;
  return std::min(elapsed.count(), longest_frame);
}

}  // namespace desktop
