/*
 * Checks how SdlWindow chooses its first size, shows a render::Picture and refuses one of the
 * wrong size. A picture either holds its own RGBA pixels or is lent the surface's memory and drawn
 * in the surface's channel order. After present() the tests read the window's SDL surface back
 * through SDL_GetRGB, so they compare colours whatever the pixel format.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "DummyVideo.hpp"
#include "platform/desktop/SdlWindow.hpp"

namespace desktop {
namespace {

using Size = SdlWindow::Size;

// For 728 usable lines, 85% is 618.8, cut to 618, and the width keeps the 450:810 proportion: 618
// * 450 / 810 = 343.3, cut to 343. For 1040 the limit is 884, so 810 fits.
TEST(SdlWindowSizeTest, PortraitAtMostEightyFivePercentOfTheUsableHeight) {
  EXPECT_EQ(SdlWindow::initial_size(1040), (Size{450, 810}));  // fits: the preferred size
  EXPECT_EQ(SdlWindow::initial_size(728), (Size{343, 618}));   // a 768-line display less its panel
  EXPECT_EQ(SdlWindow::initial_size(0), (Size{450, 810}));     // display unknown
}

class SdlWindowTest : public DummyVideo {};

std::uint32_t pixel_at(const SDL_Surface& surface, int x, int y) {
  // Rows are found by pitch, their length in bytes, which may include padding. The point must lie
  // within the surface, as nothing checks it.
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
  // The last four bytes are the bottom right pixel. Marking opposite corners in different colours
  // shows up a picture that is flipped or shifted.
  std::copy(teal.begin(), teal.end(), picture.rgba.end() - 4);
  ASSERT_TRUE(window->present(picture)) << SDL_GetError();

  const SDL_Surface& surface = *SDL_GetWindowSurface(window->handle());
  std::array<std::uint8_t, 3> rgb{};
  SDL_GetRGB(pixel_at(surface, 0, 0), surface.format, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(rgb, (std::array<std::uint8_t, 3>{255, 0, 0}));
  SDL_GetRGB(pixel_at(surface, surface.w - 1, surface.h - 1), surface.format, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(rgb, (std::array<std::uint8_t, 3>{0, 128, 160}));
}

// The dummy driver's surface stores 32-bit pixels, which a picture can be drawn in directly.
TEST_F(SdlWindowTest, ShowsAPictureDrawnInTheSurfacesOwnPixels) {
  const std::unique_ptr<SdlWindow> window = SdlWindow::open("test");
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const Size pixels = *window->pixel_size();
  const std::span<std::uint8_t> surface = window->surface_pixels();
  // Exactly four bytes a pixel, so the rows have no padding between them.
  ASSERT_EQ(surface.size(), static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4U);

  render::Picture picture;
  picture.lend(pixels.width, pixels.height, surface);
  picture.channels = window->channels();
  const bool bgra = picture.channels == render::Picture::Channels::bgra;
  // The bytes must be in the surface's order: teal (0, 128, 160) is written 160, 128, 0 when blue
  // comes first.
  const std::array<std::uint8_t, 4> teal{bgra ? std::uint8_t{160} : std::uint8_t{0}, 128,
                                         bgra ? std::uint8_t{0} : std::uint8_t{160}, 255};
  std::copy(teal.begin(), teal.end(), picture.pixels());
  ASSERT_TRUE(window->present(picture)) << SDL_GetError();

  std::array<std::uint8_t, 3> rgb{};
  const SDL_Surface& shown = *SDL_GetWindowSurface(window->handle());
  SDL_GetRGB(pixel_at(shown, 0, 0), shown.format, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(rgb, (std::array<std::uint8_t, 3>{0, 128, 160}));
}

TEST_F(SdlWindowTest, RefusesAPictureOfAnotherSize) {
  const std::unique_ptr<SdlWindow> window = SdlWindow::open("test");
  ASSERT_NE(window, nullptr) << SDL_GetError();
  render::Picture picture;
  // One pixel too wide is enough for present() to return false.
  picture.resize(window->pixel_size()->width + 1, window->pixel_size()->height);
  EXPECT_FALSE(window->present(picture));
}

}  // namespace
}  // namespace desktop
