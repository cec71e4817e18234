#include "platform/desktop/FramePacer.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

const Clock::time_point start{10s};

TEST(FramePacerTest, FirstFrameIsDueAtOnceThenEverySixtiethOfASecond) {
  FramePacer pacer(start);
  EXPECT_EQ(pacer.wait_ms(start), 0U);
  EXPECT_FLOAT_EQ(pacer.begin_frame(start), 0.0F);

  EXPECT_EQ(pacer.wait_ms(start), 17U);  // 16.67 ms, rounded up: never wake before the slot
  EXPECT_EQ(pacer.wait_ms(start + 16ms), 1U);
  EXPECT_EQ(pacer.wait_ms(start + FramePacer::period), 0U);
  EXPECT_NEAR(pacer.begin_frame(start + FramePacer::period), 1.0F / 60.0F, 1e-6F);
}

TEST(FramePacerTest, LateFramesKeepTheirSlotsSoTheRateDoesNotDrift) {
  FramePacer pacer(start);
  pacer.begin_frame(start);
  for (int frame = 1; frame <= 600; ++frame) {
    const Clock::time_point slot = start + FramePacer::period * frame;
    ASSERT_EQ(pacer.wait_ms(slot), 0U);
    pacer.begin_frame(slot + 3ms);  // woke 3 ms late, every time
  }
  // Ten seconds later the next slot is still on the grid.
  const Clock::time_point next = start + FramePacer::period * 601;
  EXPECT_EQ(pacer.wait_ms(next - 1ms), 1U);
  EXPECT_EQ(pacer.wait_ms(next), 0U);
}

TEST(FramePacerTest, AStallCountsAsAQuarterSecondAndIsNotCaughtUp) {
  FramePacer pacer(start);
  pacer.begin_frame(start);
  const Clock::time_point woke = start + 2s;
  EXPECT_FLOAT_EQ(pacer.begin_frame(woke), FramePacer::longest_frame);
  // No burst of missed frames: the next one is a whole period away.
  EXPECT_EQ(pacer.wait_ms(woke), 17U);
}

}  // namespace
}  // namespace desktop
