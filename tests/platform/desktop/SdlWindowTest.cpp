#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "DummyVideo.hpp"
#include "platform/desktop/SdlWindow.hpp"
#include "render/Painter.hpp"

namespace desktop {
namespace {

using Size = SdlWindow::Size;

TEST(SdlWindowSizeTest, PortraitAtMostEightyFivePercentOfTheUsableHeight) {
  EXPECT_EQ(SdlWindow::initial_size(1040), (Size{450, 810}));  // fits: the preferred size
  EXPECT_EQ(SdlWindow::initial_size(728), (Size{343, 618}));   // a 768-line display less its panel
  EXPECT_EQ(SdlWindow::initial_size(0), (Size{450, 810}));     // display unknown
}

class SdlWindowTest : public DummyVideo {};

std::uint32_t pixel_at(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
  std::uint32_t pixel = 0;
  SDL_memcpy(&pixel, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
  return pixel;
}

TEST_F(SdlWindowTest, PresentsThePictureInTheSurfacesOwnPixelFormat) {
  const std::unique_ptr<SdlWindow> window = SdlWindow::open("test");
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const std::optional<Size> pixels = window->pixel_size();
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(*pixels, window->size());

  render::Picture picture;
  picture.resize(pixels->width, pixels->height);
  const std::array<std::uint8_t, 4> red{255, 0, 0, 255};
  const std::array<std::uint8_t, 4> teal{0, 128, 160, 255};
  std::copy(red.begin(), red.end(), picture.rgba.begin());
  std::copy(teal.begin(), teal.end(), picture.rgba.end() - 4);
  ASSERT_TRUE(window->present(picture)) << SDL_GetError();

  const SDL_Surface& surface = *SDL_GetWindowSurface(window->handle());
  std::array<std::uint8_t, 3> rgb{};
  SDL_GetRGB(pixel_at(surface, 0, 0), surface.format, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(rgb, (std::array<std::uint8_t, 3>{255, 0, 0}));
  SDL_GetRGB(pixel_at(surface, surface.w - 1, surface.h - 1), surface.format, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(rgb, (std::array<std::uint8_t, 3>{0, 128, 160}));
}

TEST_F(SdlWindowTest, ShowsAPictureDrawnInItsSurfaceAsItIs) {
  const std::unique_ptr<SdlWindow> window = SdlWindow::open("test");
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const std::optional<SdlWindow::Drawable> drawable = window->drawable();
  ASSERT_TRUE(drawable.has_value());
  render::Picture picture;
  picture.lend(drawable->pixels, drawable->width, drawable->height);
  picture.channels = drawable->channels;
  render::Painter(picture).clear({0, 0, 2, 1}, {0, 128, 160, 255});
  const render::PixelRect changed{0, 0, 2, 1};
  ASSERT_TRUE(window->present(picture, std::span(&changed, 1))) << SDL_GetError();

  const SDL_Surface& surface = *SDL_GetWindowSurface(window->handle());
  std::array<std::uint8_t, 3> rgb{};
  SDL_GetRGB(pixel_at(surface, 1, 0), surface.format, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(rgb, (std::array<std::uint8_t, 3>{0, 128, 160}));
}

TEST_F(SdlWindowTest, RefusesAPictureOfAnotherSize) {
  const std::unique_ptr<SdlWindow> window = SdlWindow::open("test");
  ASSERT_NE(window, nullptr) << SDL_GetError();
  render::Picture picture;
  picture.resize(window->pixel_size()->width + 1, window->pixel_size()->height);
  EXPECT_FALSE(window->present(picture));
}

}  // namespace
}  // namespace desktop
