#include "platform/desktop/WakeSignal.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace desktop {

WakeSignal::WakeSignal() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// A full counter (after 2^64 - 2 raises without a wait) refuses the write, and is raised anyway.
void WakeSignal::raise() const {
  if (descriptor_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(descriptor_, &one, sizeof one);
}

void WakeSignal::clear() const {
  if (descriptor_ < 0) return;
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t read = ::read(descriptor_, &count, sizeof count);
}

}  // namespace desktop
