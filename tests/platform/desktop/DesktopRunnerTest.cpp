/*
 * Checks how the desktop runner starts, steps and stops. The first two tests build a runner that
 * cannot open a window and read its error line from a string stream. The others use the fixture's
 * window, host and runner: they end a run by closing the window, by a quit event or by the
 * player's own quit, and compare pixels of the window with the expected colours. SDL's hints hold
 * for the whole process, so the first two tests also reset them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "RunnerStage.hpp"
#include "platform/desktop/DesktopRunner.hpp"

namespace desktop {
namespace {

// Starts with the bracket that closes SDL's reason and ends with the newline, so both failure
// tests can compare the end of the line with it.
constexpr std::string_view advice = "); run \"genesis --headless --script FILE\" to play a script without a display\n";

TEST(DesktopRunnerTest, ANamedDriverThatCannotStartIsReportedInOneLine) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
  std::ostringstream errors;
  const DesktopRunner runner(errors);
  // Reset as soon as the runner is built, so the driver's name does not reach later tests.
  SDL_ResetHints();

  EXPECT_FALSE(runner.has_window());
  EXPECT_EQ(errors.str(), "genesis: cannot open a window (no_such_driver not available" + std::string(advice));
}

// Takes the display's variables away for the test's length, as on a machine with no display.
class NoDisplay {
 public:
  NoDisplay() {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const char* value = std::getenv(names[i]);
      // Copied into a string, because the pointer from getenv may not outlast the unsetenv below.
      if (value != nullptr) saved[i] = value;
      unsetenv(names[i]);
    }
  }
  ~NoDisplay() {
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A variable that was not set has no saved value and stays unset, while one set to an empty
      // string gets that back.
      if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    }
  }
  NoDisplay(const NoDisplay&) = delete;
  NoDisplay& operator=(const NoDisplay&) = delete;

 private:
  static constexpr std::array<const char*, 4> names{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"};
  std::array<std::optional<std::string>, 4> saved;
};

TEST(DesktopRunnerTest, WithoutADisplayItDoesNotRunInAnInvisibleWindow) {
  const NoDisplay no_display;
  // Drops a driver hint that an earlier test may have left, which would decide the driver in place
  // of the environment.
  SDL_ResetHints();
  std::ostringstream errors;
  const DesktopRunner runner(errors);

  EXPECT_FALSE(runner.has_window());
  const std::string line = errors.str();
  EXPECT_TRUE(line.starts_with("genesis: cannot open a window (")) << line;
  EXPECT_TRUE(line.ends_with(advice)) << line;
  // The first newline is also the last character, so the message is a single line.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

// SDL calls this on its timer thread, from which pushing an event is allowed. Returning 0 cancels
// the timer, so there is one quit event.
Uint32 push_quit(Uint32 /*interval*/, void* /*unused*/) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return 0;
}

TEST_F(RunnerStage, ClosingTheWindowEndsTheRunAfterOneLastFrame) {
  SDL_Event close{};
  close.window = {SDL_WINDOWEVENT, 0, SDL_GetWindowID(window_), SDL_WINDOWEVENT_CLOSE, 0, 0, 0, 0, 0};
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(host_->player().frame_count(), 1U);
}

// A browser's main loop calls the same step once a frame.
TEST_F(RunnerStage, OneStepIsOneFrameWithItsPictureOnTheWindow) {
  EXPECT_TRUE(runner_->step(*host_));
  EXPECT_EQ(host_->player().frame_count(), 1U);
  const auto [width, height] = window_pixel_size();
  EXPECT_EQ(window_colour(width / 2, height / 2), screen_colour);

  // The step that sees the quit still counts as a frame, the second, and tells its caller to stop
  // by returning false.
  host_->player().quit();
  EXPECT_FALSE(runner_->step(*host_));
  EXPECT_EQ(host_->player().frame_count(), 2U);
}

TEST_F(RunnerStage, ThePlayerQuittingEndsTheRun) {
  host_->player().quit();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(host_->player().frame_count(), 1U);
}

TEST_F(RunnerStage, PresentsWhatTheRendererDrewAtTheWindowsNewSize) {
  SDL_SetWindowSize(window_, 500, 652);  // wider than the canvas: bars left and right
  // Without this event run() would not return; 100 ms leaves time for at least two frames.
  ASSERT_NE(SDL_AddTimer(100, push_quit, nullptr), 0) << SDL_GetError();
  EXPECT_EQ(run(), 0);
  EXPECT_GE(host_->player().frame_count(), 2U);

  EXPECT_EQ(window_pixel_size(), (std::array<int, 2>{500, 652}));
  EXPECT_EQ(window_colour(250, 326), screen_colour);
  const std::array<Uint8, 3> letterbox{render::Renderer::letterbox.r, render::Renderer::letterbox.g,
                                       render::Renderer::letterbox.b};
  // Both points lie 10 pixels in from an edge of the 500 wide window, one in each bar.
  EXPECT_EQ(window_colour(10, 326), letterbox);
  EXPECT_EQ(window_colour(490, 326), letterbox);
}

// SDL holds the screen saver off from its start; the runner lets it go until a page asks.
TEST_F(RunnerStage, LeavesTheScreenSaverOnUntilTheAppHoldsItOff) {
  // Hands the runner's SDL service to the stage's host, so that the app's request below reaches
  // SDL.
  host_->services().screen_saver = std::move(runner_->services().screen_saver);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
  host_->player().services().hold_off_screen_saver(true);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
  host_->player().services().hold_off_screen_saver(false);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

}  // namespace
}  // namespace desktop
