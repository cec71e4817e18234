// The loading spinner over the reading page: its grey steps, its time on screen at two frame
// rates, and its rest while the interstitial flag is anything but 1.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "AppSession.hpp"
#include "app/ads/AdsDemoScript.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using ads::AdsDemoScript;

// Reads cir0 to cir11 as levels from 0 to 255, checking on the way that each is a pure grey and
// opaque, except cir10 with its alpha of 210.
std::array<float, 12> grey_levels(AppSession& app) {
  std::array<float, 12> levels{};
  for (int i = 0; i < 12; ++i) {
    const player::Color color = app.get("cir" + std::to_string(i)).get<player::Image>().color();
    EXPECT_EQ(color.r, color.g);
    EXPECT_EQ(color.r, color.b);
    EXPECT_EQ(color.a, i == 10 ? 210.0F / 255.0F : 1.0F) << "cir" << i;
    levels.at(static_cast<std::size_t>(i)) = color.r * 255.0F;
  }
  return levels;
}

void expect_levels(AppSession& app, const std::array<int, 12>& expected, const char* when) {
  const std::array<float, 12> levels = grey_levels(app);
  for (std::size_t i = 0; i < levels.size(); ++i)
    EXPECT_NEAR(levels.at(i), expected.at(i), 1e-3F) << when << ", cir" << i;
}

// Sets the state of a showing by hand: the flag at 1 and the panel at the origin. A test that
// needs another flag value must set it after this call.
void show_spinner(AppSession& app) {
  AdsDemoScript::tempomuda = 1.0F;
  app.get("Panelloading").rect().set_local_position({0.0F, 0.0F, 0.0F});
}

TEST(Spinner, StartsAsAGradientAndStepsNoMoreThanOnceATenthOfASecond) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(2);
  expect_levels(app, {0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231}, "at creation");

  show_spinner(app);
  app.tick();
  // A step hands each circle's grey to the next one and gives cir0 a new level, 21 below its last:
  // 255, 234, 213. The starting 0 is followed by 255.
  expect_levels(app, {255, 0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210}, "first step, in the first frame");
  const std::array<std::array<int, 12>, 2> next{
      {{234, 255, 0, 21, 42, 63, 84, 105, 126, 147, 168, 189}, {213, 234, 255, 0, 21, 42, 63, 84, 105, 126, 147, 168}}};
  for (const auto& expected : next) {
    const float before = grey_levels(app).at(0);
    int frames = 0;
    // Waits for cir0 to change, which marks a step; the limit of 30 frames keeps a spinner that
    // stands still from hanging the test.
    while (grey_levels(app).at(0) == before && frames < 30) {
      app.tick();
      ++frames;
    }
    EXPECT_GE(static_cast<float>(frames) * AppSession::frame_time, 0.1F);
    EXPECT_LE(frames, 7);
    expect_levels(app, expected, "a later step");
  }
}

// The bounds are in seconds. They allow 54 to 66 frames at 60 per second but 12 to 18 at 30, so
// neither a fixed time nor a fixed number of frames would pass both rows.
struct RateCase {
  const char* name;
  int fps;
  float shortest;
  float longest;
};

class SpinnerTime : public ::testing::TestWithParam<RateCase> {};

TEST_P(SpinnerTime, HidesAfterATimeThatFollowsTheFrameRate) {
  const RateCase& c = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(1);
  show_spinner(app);
  const float frame = 1.0F / static_cast<float>(c.fps);
  int frames = 0;
  while (AdsDemoScript::tempomuda == 1.0F && frames < 10 * c.fps) {
    app.tick({}, frame);
    ++frames;
  }
  const float shown = static_cast<float>(frames) * frame;
  EXPECT_GE(shown, c.shortest);
  EXPECT_LE(shown, c.longest);
  EXPECT_EQ(AdsDemoScript::tempomuda, 0.0F);
  // Hiding moves the panel aside to x 4000, so its circles can still be read below.
  EXPECT_EQ(app.get("Panelloading").rect().local_position().x, 4000.0F);

  // The next showing runs as long again, carrying on the pattern where this one stopped.
  const std::array<float, 12> left = grey_levels(app);
  show_spinner(app);
  app.tick({}, frame);
  // The first frame of a showing makes a step, so cir1 now holds what cir0 held when the last
  // showing ended; a pattern that started afresh would not match.
  EXPECT_NEAR(grey_levels(app).at(1), left.at(0), 1e-3F);
  // Starts at 1 because the tick above already belongs to this showing.
  int again = 1;
  while (AdsDemoScript::tempomuda == 1.0F && again < 10 * c.fps) {
    app.tick({}, frame);
    ++again;
  }
  EXPECT_EQ(again, frames);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SpinnerTime,
                         ::testing::Values(RateCase{"at_60", 60, 0.9F, 1.1F}, RateCase{"at_30", 30, 0.4F, 0.6F}),
                         [](const auto& test) { return std::string(test.param.name); });

class SpinnerAtRest : public ::testing::TestWithParam<float> {};

TEST_P(SpinnerAtRest, NeitherTurnsNorHidesUnlessTheFlagIsExactlyOne) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(1);
  show_spinner(app);
  AdsDemoScript::tempomuda = GetParam();
  // 120 frames are far more than the 66 a showing may last at 60 frames per second, so a spinner
  // that was running would have hidden by now.
  app.frames(120);
  expect_levels(app, {0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231}, "at rest");
  EXPECT_EQ(app.get("Panelloading").rect().local_position().x, 0.0F);
  EXPECT_EQ(AdsDemoScript::tempomuda, GetParam());
}

// 0.99999994 is the largest float below 1, so a comparison with any tolerance would fail this row;
// 2 rules out a test for "at least 1".
INSTANTIATE_TEST_SUITE_P(Flags, SpinnerAtRest, ::testing::Values(0.0F, 0.5F, 0.99999994F, 2.0F));

}  // namespace
