#pragma once
// A desktop runner on SDL's dummy driver, with a player showing one screen that is a single
// colour over the whole canvas, and the renderer drawing it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <sstream>

#include "host/Host.hpp"
#include "platform/desktop/DesktopRunner.hpp"
#include "support/ScratchDirectory.hpp"

namespace desktop {

class RunnerStage : public testing::Test {
 protected:
  // The screen's colour, #B2B155.
  static constexpr std::array<Uint8, 3> screen_colour{0xB2, 0xB1, 0x55};

  RunnerStage();
  void SetUp() override;
  void TearDown() override;

  int run() { return runner_->run(*host_); }
  // The colour of the runner's window at a point, as the window system was given it.
  [[nodiscard]] std::array<Uint8, 3> window_colour(int x, int y) const;
  [[nodiscard]] std::array<int, 2> window_pixel_size() const;

  support::ScratchDirectory data_;
  std::unique_ptr<host::Host> host_;
  std::ostringstream errors_;
  std::optional<DesktopRunner> runner_;
  SDL_Window* window_ = nullptr;
};

}  // namespace desktop
