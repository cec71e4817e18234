// The window on a real X display (Xvfb where there is no desktop), where its picture lies in memory
// shared with the server: what reaches the window is read back from the server.

// gtest first: X11's headers define None, a name gtest uses.
#include <gtest/gtest.h>
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/desktop/SdlWindow.hpp"

namespace desktop {
namespace {

class X11SharedImageTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      SDL_ResetHints();
      GTEST_SKIP() << "the X display cannot be opened: " << SDL_GetError();
    }
    started_ = true;
    window_ = SdlWindow::open("test");
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(window_->handle(), &info), SDL_TRUE);
    display_ = info.info.x11.display;
    xwindow_ = info.info.x11.window;
    XMapWindow(display_, xwindow_);
    XSync(display_, False);
  }
  void TearDown() override {
    window_.reset();
    if (started_) SDL_Quit();
    SDL_ResetHints();
  }

  // Fills the picture drawn in the window's own pixels with one colour and presents these rects.
  void present_filled(render::Picture& picture, std::array<std::uint8_t, 3> rgb,
                      std::span<const render::PixelRect> rects) {
    const auto size = *window_->pixel_size();
    picture.lend(size.width, size.height, window_->surface_pixels());
    picture.channels = window_->channels();
    const bool bgra = picture.channels == render::Picture::Channels::bgra;
    window_->ready_to_draw();
    for (std::size_t i = 0; i < picture.bytes(); i += 4) {
      picture.pixels()[i] = bgra ? rgb[2] : rgb[0];
      picture.pixels()[i + 1] = rgb[1];
      picture.pixels()[i + 2] = bgra ? rgb[0] : rgb[2];
      picture.pixels()[i + 3] = 255;
    }
    ASSERT_TRUE(window_->present(picture, rects));
  }

  // As the server shows it.
  [[nodiscard]] std::array<std::uint8_t, 3> shown_at(int x, int y) const {
    XImage* image = XGetImage(display_, xwindow_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
  }

  bool started_ = false;
  std::unique_ptr<SdlWindow> window_;
  Display* display_ = nullptr;
  Window xwindow_ = 0;
};

constexpr std::array<std::uint8_t, 3> teal{0, 128, 160};
constexpr std::array<std::uint8_t, 3> plum{142, 69, 133};

TEST_F(X11SharedImageTest, TheServerShowsThePixelsOfTheRectsPresentedAndKeepsTheRest) {
  EXPECT_EQ(window_->why_not_shared(), "");
  const auto [width, height] = *window_->pixel_size();
  render::Picture picture;
  const render::PixelRect whole{0, 0, width, height};
  present_filled(picture, teal, std::span(&whole, 1));
  const render::PixelRect corner{0, 0, 10, 10};
  present_filled(picture, plum, std::span(&corner, 1));

  EXPECT_EQ(shown_at(5, 5), plum);
  EXPECT_EQ(shown_at(width - 1, height - 1), teal) << "outside the rect presented";
}

TEST_F(X11SharedImageTest, AResizedWindowGetsAnImageOfItsNewSize) {
  SDL_SetWindowSize(window_->handle(), 300, 420);
  SDL_PumpEvents();
  XSync(display_, False);
  ASSERT_EQ(window_->pixel_size()->width, 300);
  ASSERT_EQ(window_->surface_pixels().size(), std::size_t{300} * 420U * 4U);
  render::Picture picture;
  const render::PixelRect whole{0, 0, 300, 420};
  present_filled(picture, plum, std::span(&whole, 1));

  EXPECT_EQ(shown_at(299, 419), plum);
}

// A picture of its own, not drawn in the window's pixels, is copied in.
TEST_F(X11SharedImageTest, APictureOfItsOwnIsCopiedIn) {
  const auto [width, height] = *window_->pixel_size();
  render::Picture picture;
  picture.resize(width, height);
  for (auto pixel = picture.rgba.begin(); pixel != picture.rgba.end(); pixel += 4) {
    std::copy(teal.begin(), teal.end(), pixel);
  }
  ASSERT_TRUE(window_->present(picture));
  EXPECT_EQ(shown_at(width / 2, height / 2), teal);
}

// Plum rows over teal shown, then moved down by the server, with a corner painted.
TEST_F(X11SharedImageTest, TheServerShiftsThePixelsItShowsThenTakesWhatWasPainted) {
  const auto [width, height] = *window_->pixel_size();
  render::Picture picture;
  const render::PixelRect whole{0, 0, width, height};
  present_filled(picture, teal, std::span(&whole, 1));
  const render::PixelRect band{0, 0, width, 20};
  present_filled(picture, plum, std::span(&band, 1));

  const std::array shifts{render::DamagePlanner::Shift{{0, 20, width, height}, {0, 20}}};
  const auto size = *window_->pixel_size();
  picture.lend(size.width, size.height, window_->surface_pixels());
  window_->ready_to_draw();
  std::fill(picture.pixels(), picture.pixels() + picture.bytes(), std::uint8_t{255});
  const render::PixelRect corner{0, 0, 10, 10};
  ASSERT_TRUE(window_->present(picture, shifts, std::span(&corner, 1)));

  EXPECT_EQ(shown_at(5, 5), (std::array<std::uint8_t, 3>{255, 255, 255})) << "painted";
  EXPECT_EQ(shown_at(15, 15), plum) << "neither shifted over nor painted";
  EXPECT_EQ(shown_at(15, 35), plum) << "shifted down";
  EXPECT_EQ(shown_at(15, 45), teal) << "shifted down";
}

// Pixels off the screen are not there to copy: the server says so, and the window is shown whole.
TEST_F(X11SharedImageTest, AShiftFromOffTheScreenIsSeenToHaveLostPixels) {
  const auto [width, height] = *window_->pixel_size();
  render::Picture picture;
  const render::PixelRect whole{0, 0, width, height};
  present_filled(picture, teal, std::span(&whole, 1));
  XMoveWindow(display_, xwindow_, -width / 2, 0);
  XSync(display_, False);

  const std::array shifts{render::DamagePlanner::Shift{{width / 2, 0, width, 40}, {width / 2, 0}}};
  ASSERT_TRUE(window_->present(picture, shifts, {}));
  XSync(display_, False);
  bool lost = false;
  SDL_Event event;
  SDL_PumpEvents();
  while (SDL_PollEvent(&event) != 0) lost = lost || SdlWindow::lost_shifted_pixels(event);
  EXPECT_TRUE(lost);
}

}  // namespace
}  // namespace desktop
