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

// Frames as the loop runs them: each begins when it is due, and ends unchanged unless asked.
float run_frames(FramePacer& pacer, int count, bool changed = false) {
  float sum = 0.0F;
  for (int i = 0; i < count; ++i) {
    const Clock::time_point now = pacer.due();
    sum += pacer.begin_frame(now);
    pacer.end_frame(now, changed);
  }
  return sum;
}

TEST(FramePacerTest, AStillSecondDropsToTenFramesASecondWithFrameTimesToMatch) {
  FramePacer pacer(start);
  run_frames(pacer, 1, true);
  run_frames(pacer, 60);
  EXPECT_FALSE(pacer.idle()) << "a hair short of a whole second";
  run_frames(pacer, 1);
  ASSERT_TRUE(pacer.idle());

  const Clock::time_point before = pacer.due() - FramePacer::idle_period;
  const float sum = run_frames(pacer, 50);
  EXPECT_TRUE(pacer.idle());
  EXPECT_EQ(pacer.due() - before, FramePacer::idle_period * 51);
  EXPECT_NEAR(sum, 5.0F, 1e-3F) << "50 frames a tenth of a second apart";
}

TEST(FramePacerTest, InputOrAChangeBringsBackSixtyAtOnce) {
  FramePacer pacer(start);
  run_frames(pacer, 70);
  ASSERT_TRUE(pacer.idle());
  // Woken by an event 30 ms into an idle wait: that frame counts its real 30 ms.
  const Clock::time_point woke = pacer.due() - FramePacer::idle_period + 30ms;
  EXPECT_NEAR(pacer.begin_frame(woke), 0.030F, 1e-4F);
  pacer.end_frame(woke, true);
  EXPECT_FALSE(pacer.idle());
  EXPECT_EQ(pacer.due(), woke + FramePacer::period);
  EXPECT_NEAR(run_frames(pacer, 30), 0.5F, 1e-4F);
}

}  // namespace
}  // namespace desktop
