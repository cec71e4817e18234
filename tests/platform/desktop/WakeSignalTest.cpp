#include <gtest/gtest.h>
#include <poll.h>

#include <thread>

#include "platform/desktop/WakeSignal.hpp"

namespace desktop {
namespace {

// Whether a wait on the signal ends within the given milliseconds.
bool wait_ends(const WakeSignal& signal, int milliseconds) {
  pollfd watched{signal.descriptor(), POLLIN, 0};
  return ::poll(&watched, 1, milliseconds) == 1 && (watched.revents & POLLIN) != 0;
}

TEST(WakeSignalTest, ARaiseFromAnotherThreadEndsTheWaitUntilItIsCleared) {
  const WakeSignal signal;
  ASSERT_GE(signal.descriptor(), 0);
  EXPECT_FALSE(wait_ends(signal, 0));

  std::thread other([&signal] {
    signal.raise();
    signal.raise();
  });
  EXPECT_TRUE(wait_ends(signal, 5000));
  other.join();
  EXPECT_TRUE(wait_ends(signal, 0)) << "raised until cleared";
  signal.clear();
  EXPECT_FALSE(wait_ends(signal, 0)) << "two raises are cleared at once";
  signal.clear();  // clearing a signal that is not raised does not block
  signal.raise();
  EXPECT_TRUE(wait_ends(signal, 0));
}

}  // namespace
}  // namespace desktop
