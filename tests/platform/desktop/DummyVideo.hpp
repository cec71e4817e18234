#pragma once
// SDL's video subsystem on its dummy driver, which needs no display: its event queue, windows
// and window surfaces in memory, and its own clipboard.

#include <SDL.h>
#include <gtest/gtest.h>

namespace desktop {

class DummyVideo : public testing::Test {
 protected:
  void SetUp() override {
    // Over the environment's SDL_VIDEODRIVER too, so a desktop session runs the same tests.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_Quit();
    SDL_ResetHints();
  }
};

}  // namespace desktop
