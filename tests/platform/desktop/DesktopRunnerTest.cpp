#include "platform/desktop/DesktopRunner.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

namespace desktop {
namespace {

TEST(DesktopRunnerTest, WithoutAVideoDriverSaysSoInOneLineAndHowToPlayHeadless) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
  std::ostringstream errors;
  const DesktopRunner runner(errors);
  SDL_ResetHints();

  EXPECT_FALSE(runner.has_window());
  EXPECT_EQ(errors.str(),
            "genesis: cannot open a window (no_such_driver not available); run \"genesis --headless "
            "--script FILE\" to play a script without a display\n");
}

}  // namespace
}  // namespace desktop
