/*
 * Drives the frame pacer with made-up times, so that no test waits or depends on the machine's
 * speed. Each frame begins at a given time, which yields the seconds it counts for, and ends by
 * saying whether anything changed and when something next falls due; from that the pacer sets the
 * time of the next frame. The tests follow it from sixty frames a second down to the idle and rest
 * rates and back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "host/FramePacer.hpp"

namespace host {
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
    // The slot is reckoned from the start, not from the late wake-up; otherwise 600 frames, each 3
    // ms late, would drift by 1.8 s.
    ASSERT_EQ(pacer.due(), start + FramePacer::period * frame);
    pacer.begin_frame(pacer.due() + 3ms);  // woke 3 ms late, every time
  }
}

TEST(FramePacerTest, AStallCountsAsAQuarterSecondPastItsSlotAndIsNotCaughtUp) {
  FramePacer pacer(start);
  pacer.begin_frame(start);
  const Clock::time_point woke = start + 2s;
  // The frame counts one period up to its slot plus at most longest_frame beyond it, although two
  // seconds have passed.
  EXPECT_NEAR(pacer.begin_frame(woke), 1.0F / 60.0F + FramePacer::longest_frame, 1e-6F);
  // No burst of missed frames: the next one is a whole period away.
  EXPECT_EQ(pacer.due(), woke + FramePacer::period);
}

// Frames as the loop runs them: each begins when it is due, and ends unchanged unless asked.
float run_frames(FramePacer& pacer, int count, bool changed = false,
                 std::optional<Clock::time_point> next_due = std::nullopt) {
  float sum = 0.0F;
  for (int i = 0; i < count; ++i) {
    // Frames take no time here: the same instant begins and ends each one, so the pacer's own
    // slots alone move time on.
    const Clock::time_point now = pacer.due();
    sum += pacer.begin_frame(now);
    pacer.end_frame(now, changed, next_due);
  }
  return sum;
}

// Runs still frames until the given time has passed since the first of them.
void run_still_for(FramePacer& pacer, Clock::duration still) {
  const Clock::time_point from = pacer.due();
  while (pacer.due() - from < still) run_frames(pacer, 1);
}

TEST(FramePacerTest, AStillSecondDropsToTenFramesASecondWithFrameTimesToMatch) {
  FramePacer pacer(start);
  run_frames(pacer, 1, true);
  run_frames(pacer, 60);
  EXPECT_FALSE(pacer.idle()) << "a hair short of a whole second";
  run_frames(pacer, 1);
  ASSERT_TRUE(pacer.idle());

  // The next frame is already set one idle period ahead, so stepping back gives the time of the
  // last frame. From there, 50 frames and the one still due make 51 periods.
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

TEST(FramePacerTest, ALoopThatCanBeWokenRestsAfterThreeStillSecondsWithASecondBetweenFrames) {
  FramePacer never(start);
  run_still_for(never, 10s);
  EXPECT_TRUE(never.idle());
  EXPECT_FALSE(never.resting()) << "a loop that cannot be woken keeps the idle rate";

  FramePacer pacer(start, FramePacer::Rest::when_still);
  run_frames(pacer, 1, true);
  run_still_for(pacer, 2900ms);
  EXPECT_FALSE(pacer.resting());
  // Carries the still time from 2.9 s past the 3 s mark.
  run_still_for(pacer, 200ms);
  ASSERT_TRUE(pacer.resting());
  const Clock::time_point before = pacer.due() - FramePacer::rest_period;
  EXPECT_NEAR(run_frames(pacer, 20), 20.0F, 1e-3F) << "each rest frame counts its whole second";
  EXPECT_EQ(pacer.due() - before, FramePacer::rest_period * 21);

  // Input brings back sixty at once.
  const Clock::time_point woke = pacer.due() - 700ms;
  // The rest frame was due a second after the last one; waking 700 ms early leaves 300 ms to
  // count.
  EXPECT_NEAR(pacer.begin_frame(woke), 0.3F, 1e-4F);
  pacer.end_frame(woke, true);
  EXPECT_FALSE(pacer.idle());
  EXPECT_EQ(pacer.due(), woke + FramePacer::period);
}

TEST(FramePacerTest, WhatFallsDueBeforeTheNextSlowSlotBringsTheFrameForward) {
  FramePacer pacer(start, FramePacer::Rest::when_still);
  run_still_for(pacer, 5s);
  ASSERT_TRUE(pacer.resting());
  Clock::time_point now = pacer.due();
  pacer.begin_frame(now);
  pacer.end_frame(now, false, now + 300ms);
  EXPECT_EQ(pacer.due(), now + 300ms);
  now = pacer.due();
  EXPECT_NEAR(pacer.begin_frame(now), 0.3F, 1e-4F);
  // A due time already past is raised to the present, so the next frame is never set before the
  // current one.
  pacer.end_frame(now, false, now - 5ms);
  EXPECT_EQ(pacer.due(), now) << "already due: at once";
  pacer.begin_frame(now);
  pacer.end_frame(now, false, now + 5s);
  EXPECT_EQ(pacer.due(), now + FramePacer::rest_period) << "later than the slot: the slot";

  // At the full rate the grid decides.
  pacer.end_frame(now, true);
  pacer.begin_frame(pacer.due());
  const Clock::time_point slot = pacer.due();
  // The frame ends at the moment it began, with something due 1 ms later, yet the slot a period
  // away stays.
  pacer.end_frame(slot - FramePacer::period, false, slot - FramePacer::period + 1ms);
  EXPECT_EQ(pacer.due(), slot);
}

}  // namespace
}  // namespace host
