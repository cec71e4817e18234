// The display stays awake on the reading page only: what the app asks of the platform's screen
// saver as the reader goes from screen to screen.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AppSession.hpp"
#include "player/services/ScreenSaver.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

class RecordingScreenSaver final : public player::ScreenSaver {
 public:
  explicit RecordingScreenSaver(std::vector<bool>& asked) : asked_(asked) {}
  void hold_off(bool held) override { asked_.push_back(held); }

 private:
  std::vector<bool>& asked_;
};

TEST(ScreenSaver, IsHeldOffOnTheReadingPageAndReleasedOnTheHomeScreen) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  std::vector<bool> asked;
  app.host().services().screen_saver = std::make_unique<RecordingScreenSaver>(asked);
  app.play("wait 8.5");
  EXPECT_EQ(asked, (std::vector<bool>{false}));
  app.play("tap Button1\nframes 5");
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  app.play("key back\nframes 1");
  EXPECT_EQ(asked, (std::vector<bool>{false, true, false}));
}

}  // namespace
