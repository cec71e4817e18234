// The splash screen's progress, at several frame rates and across one long frame, and the back
// key on each screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "AppSession.hpp"
#include "ReaderApp.hpp"
#include "app/App.hpp"
#include "app/ads/AdsManager.hpp"
#include "app/navigation/buttonscap.hpp"
#include "host/Host.hpp"
#include "player/Controller.hpp"
#include "player/ControllerRegistry.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

using ads::AdsManager;

// Rounds down, so a whole percent shows only once it is reached: 79.9 gives "79%", not "80%".
std::string percent_label(float percent) { return std::to_string(static_cast<long>(std::floor(percent))) + "%"; }

// Angles are compared on the circle: a turn of 360 degrees is no change.
float angle_gap(float a, float b) {
  // The remainder lies from 0 up to 360, and the shorter way round is taken: 359 and 1 differ by
  // 358, which gives 2.
  const float gap = std::fmod(std::abs(a - b), 360.0F);
  return std::min(gap, 360.0F - gap);
}

class SplashTiming : public ::testing::TestWithParam<int> {};

// Keeps its own percentage beside the app's and compares the two after every tick, so the label,
// the ad flag and the screen change are each tied to a value and not just to a moment.
TEST_P(SplashTiming, CountsByFrameTimeRaisesTheAdOnceAtEightyAndOpensHomeAtOneHundred) {
  const int fps = GetParam();
  const float dt = 1.0F / static_cast<float>(fps);
  support::ScratchDirectory data;
  AppSession app(data.path());
  ASSERT_EQ(app.player().active_screen_name(), "splash");
  const float start_angle = app.get("Spinner").rect().rotation().z;

  float percent = 0.0F;
  int raised_at = 0;
  int home_at = 0;
  // Twenty seconds is only a ceiling. The splash needs eight, and a home screen that fails to open
  // stops the test at one hundred percent.
  for (int frame = 1; frame <= 20 * fps; ++frame) {
    // 12.5 points a second: 80 comes at 6.4 s and 100 at 8 s. It is summed frame by frame, not
    // multiplied out, so rounding builds up as in a running total.
    percent += dt * 100.0F * 0.125F;
    app.tick({}, dt);
    // The flag is static and is cleared here once seen, so a second raise would show up. Frames
    // count from 1, which leaves 0 in raised_at to mean not raised yet.
    if (AdsManager::mostrarAds) {
      EXPECT_EQ(raised_at, 0) << "raised again at frame " << frame;
      EXPECT_GE(percent, 80.0F) << "raised early at frame " << frame;
      raised_at = frame;
      AdsManager::mostrarAds = false;  // the ad controller takes the request
    } else {
      EXPECT_TRUE(percent < 80.0F || raised_at != 0) << "not raised at frame " << frame;
    }
    // Checked before the label and the spinner, which are compared only while the splash is still
    // up.
    if (app.player().active_screen_name() == "inicio") {
      home_at = frame;
      EXPECT_GE(percent, 100.0F);
      break;
    }
    ASSERT_LT(percent, 100.0F) << "home did not open at frame " << frame;
    EXPECT_EQ(app.get("LoadingPercent").get<player::Text>().text(), percent_label(percent));
    // The spinner turns back 50 degrees a second, 400 by the eighth second, so the expected angle
    // passes a full turn and needs the comparison on the circle.
    EXPECT_LT(angle_gap(app.get("Spinner").rect().rotation().z, start_angle - 50.0F * dt * static_cast<float>(frame)),
              5e-2F);
  }
  // Summing float frame times can leave the percentage a hair short at the exact frame.
  const auto seconds = [&](int frame) { return static_cast<float>(frame) / static_cast<float>(fps); };
  // Also fails if the ad was never raised, since frame 0 gives 0 s. At 144 frames a second 6.4 s
  // falls at frame 921.6, so the raise is due on frame 922.
  EXPECT_GE(seconds(raised_at), 6.4F - 1e-4F);
  EXPECT_LE(seconds(raised_at), 6.4F + dt + 1e-4F);
  EXPECT_GE(seconds(home_at), 8.0F - 1e-4F);
  EXPECT_LE(seconds(home_at), 8.0F + dt + 1e-4F);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SplashTiming, ::testing::Values(30, 60, 144));

// Stands in for the splash's back-key controller, which comes after the progress controller on
// the same object: its per-frame step reads the label in the very frame that asks for home.
class LabelWatch final : public player::Controller {
 public:
  // Holds a reference, so the string must outlive the controller; the test declares it before the
  // host for that reason.
  explicit LabelWatch(std::string& seen) : seen_(seen) {}
  void on_frame() override { seen_ = player().get("LoadingPercent").get<player::Text>().text(); }

 private:
  std::string& seen_;
};

TEST(SplashLongFrame, OneFramePastEightyAndOneHundredRaisesTheAdAndOpensHomeTogether) {
  support::ScratchDirectory data;
  std::string label;
  host::AppDefinition app = genesis::reader_app();
  app.register_controllers = [&label](player::ControllerRegistry& registry) {
    app::register_controllers(registry);
    registry.add("Loading", [&label] { return std::make_unique<LabelWatch>(label); });
  };
  host::Host host(support::setup(std::move(app), data));
  host.start();
  player::Player& player = host.player();

  const float dt = 1.0F / 60.0F;
  // Stops on the first frame that shows 79%, just short of the ad's threshold. The 600 frames are
  // ten seconds, a limit in case that label never comes.
  for (int frame = 0; frame < 600 && label != "79%"; ++frame) player.tick({}, dt);
  ASSERT_EQ(label, "79%");
  ASSERT_FALSE(AdsManager::mostrarAds);
  ASSERT_EQ(player.active_screen_name(), "splash");

  // Two seconds add 25 points, taking 79 to 104 and crossing both thresholds in one step. The
  // label is expected to show 104%, not to stop at 100%.
  player.tick({}, 2.0F);
  EXPECT_TRUE(AdsManager::mostrarAds);
  EXPECT_EQ(label, "104%");
  EXPECT_EQ(player.active_screen_name(), "inicio");
}

struct BackCase {
  const char* name;
  const char* before;  // script up to the screen under test
  bool quits;
  // Compared only when the key does not quit; the quitting cases leave it empty.
  const char* screen_after;
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, QuitsOnSplashAndHomeAndGoesHomeFromTheReadingPage) {
  const BackCase& c = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play(c.before);
  const auto events = app.play("key back\nframes 1");
  EXPECT_EQ(app.player().quit_requested(), c.quits);
  const nlohmann::json quit{{"event", "quit"}};
  // The quit event has to be the last one. Testing for empty first keeps back() from being called
  // on an empty vector.
  EXPECT_EQ(!events.empty() && events.back() == quit, c.quits);
  if (!c.quits) {
    EXPECT_EQ(app.player().active_screen_name(), c.screen_after);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey,
                         ::testing::Values(BackCase{"splash", "frames 10", true, ""},
                                           BackCase{"home", "wait 8", true, ""},
                                           BackCase{"reading", "wait 8\ntap Button7\nframes 6", false, "inicio"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Button 7 opens index 6 and the right arrow moves to 7, which must still be there after the page
// is left.
TEST(BackKeyOnReadingPage, LeavesTheChapterIndexAtTheLastChapterShown) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(7);
  app.play("tap Buttonright\nframes 6\nkey back\nframes 2");
  ASSERT_EQ(app.player().active_screen_name(), "inicio");
  EXPECT_EQ(navigation::buttonscap::capitulo, 7);
}

}  // namespace
