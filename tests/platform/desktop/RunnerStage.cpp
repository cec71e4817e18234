/*
 * Starts a host with a one-colour scene, opens a DesktopRunner and reads back its window's pixels
 * for the tests built on this fixture. The constructor starts the host, SetUp() creates the runner
 * and then finds its window, and both readers need that window.
 */
#include "RunnerStage.hpp"

#include <cstdint>

#include "support/TestHost.hpp"

namespace desktop {

namespace {

// The runner's window, found by the event its creation queued.
SDL_Window* created_window() {
  SDL_Event event;
  // Peeking leaves the event queued for the runner; nullptr means no window event was waiting.
  if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) != 1) return nullptr;
  return SDL_GetWindowFromID(event.window.windowID);
}

}  // namespace

RunnerStage::RunnerStage()
    : host_(std::make_unique<host::Host>(support::setup(
          support::scene_app(
              R"({"name": "Background", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                                 "image": {"color": "#B2B155"}})"),
          data_))) {
  host_->start();
}

void RunnerStage::SetUp() {
  // Set before the runner is made, at the priority that beats the environment's choice of driver.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  runner_.emplace(errors_);
  ASSERT_TRUE(runner_->has_window()) << errors_.str();
  window_ = created_window();
  ASSERT_NE(window_, nullptr);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
}

void RunnerStage::TearDown() {
  // The runner is destroyed first, while SDL is still up.
  runner_.reset();
  SDL_Quit();
  SDL_ResetHints();
}

std::array<Uint8, 3> RunnerStage::window_colour(int x, int y) const {
  const SDL_Surface& surface = *SDL_GetWindowSurface(window_);
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
  Uint32 pixel = 0;
  SDL_memcpy(&pixel, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
  std::array<Uint8, 3> rgb{};
  SDL_GetRGB(pixel, surface.format, &rgb[0], &rgb[1], &rgb[2]);
  return rgb;
}

std::array<int, 2> RunnerStage::window_pixel_size() const {
  const SDL_Surface& surface = *SDL_GetWindowSurface(window_);
  return {surface.w, surface.h};
}

}  // namespace desktop
