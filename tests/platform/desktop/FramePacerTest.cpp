#include <gtest/gtest.h>

#include "platform/desktop/FramePacer.hpp"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

const Clock::time_point start{10s};

TEST(FramePacerTest, FirstFrameIsDueAtOnceThenEverySixtiethOfASecond) {
  FramePacer pacer(start);
  EXPECT_EQ(pacer.due(), start);
  EXPECT_FLOAT_EQ(pacer.begin_frame(start), 0.0F);
  EXPECT_EQ(pacer.due(), start + FramePacer::period);
  EXPECT_NEAR(pacer.begin_frame(start + FramePacer::period), 1.0F / 60.0F, 1e-6F);
}

TEST(FramePacerTest, LateFramesKeepTheirSlotsSoTheRateDoesNotDrift) {
  FramePacer pacer(start);
  pacer.begin_frame(start);
  for (int frame = 1; frame <= 600; ++frame) {
    ASSERT_EQ(pacer.due(), start + FramePacer::period * frame);
    pacer.begin_frame(pacer.due() + 3ms);  // woke 3 ms late, every time
  }
}

TEST(FramePacerTest, AStallCountsAsAQuarterSecondAndIsNotCaughtUp) {
  FramePacer pacer(start);
  pacer.begin_frame(start);
  const Clock::time_point woke = start + 2s;
  EXPECT_FLOAT_EQ(pacer.begin_frame(woke), FramePacer::longest_frame);
  // No burst of missed frames: the next one is a whole period away.
  EXPECT_EQ(pacer.due(), woke + FramePacer::period);
}

}  // namespace
}  // namespace desktop
