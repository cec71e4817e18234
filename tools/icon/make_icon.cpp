// genesis_icon SIZE FILE.png [maskable]: the program's icon as a PNG of SIZE × SIZE pixels, drawn
// with the app's own renderer: the light look's book of the side menu on a rounded square of the
// light home screen's colour, the same picture as packaging/genesis.svg. The maskable form, for a
// phone's launcher that cuts its own shape out of the icon, fills the whole square and keeps the
// book inside the circle that every such shape leaves whole.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string_view>

#include "player/design/Assets.hpp"
#include "render/CanvasMapping.hpp"
#include "render/Ink.hpp"
#include "render/Painter.hpp"
#include "render/Picture.hpp"
#include "render/PngWriter.hpp"
#include "render/ShapeRasterizer.hpp"
#include "render/SpriteShape.hpp"

namespace {

constexpr float corner_share = 52.0F / 256.0F;  // of the side, as in the SVG
constexpr float book_share = 190.0F / 256.0F;   // the square the book is drawn in
// The book's corners stay inside the middle circle of 80 % of the side that launchers keep.
constexpr float maskable_book_share = 0.68F;

enum class IconShape { rounded, maskable };

render::Ink hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16U), static_cast<std::uint8_t>(rgb >> 8U), static_cast<std::uint8_t>(rgb),
          255};
}

// Coverage of a pixel by the rounded square, from its signed distance at the pixel's centre.
std::uint8_t square_coverage(int x, int y, int size) {
  const float half = static_cast<float>(size) / 2.0F;
  const float radius = corner_share * static_cast<float>(size);
  const float px = std::abs(static_cast<float>(x) + 0.5F - half) - (half - radius);
  const float py = std::abs(static_cast<float>(y) + 0.5F - half) - (half - radius);
  const float outside = std::hypot(std::max(px, 0.0F), std::max(py, 0.0F)) + std::min(std::max(px, py), 0.0F);
  const float distance = outside - radius;
  return static_cast<std::uint8_t>(std::lround(std::clamp(0.5F - distance, 0.0F, 1.0F) * 255.0F));
}

void draw(render::Picture& picture, IconShape shape) {
  const int size = picture.width;
  render::Painter painter(picture);
  painter.clear(painter.bounds(), hex(0xB2B155));
  // The renderer maps the 800 × 1440 canvas to the picture; a square of 1440 canvas units around
  // the canvas's centre then fills the square picture.
  const render::CanvasMapping mapping(size, size);
  render::ShapeCache unkept;
  render::ShapeRasterizer shapes(painter, mapping, unkept);
  player::Sprite book;
  book.shape = "book";
  book.accent = {138.0F / 255.0F, 90.0F / 255.0F, 18.0F / 255.0F, 1.0F};
  const float side = 1440.0F * (shape == IconShape::maskable ? maskable_book_share : book_share);
  const player::Rect local{-side / 2.0F, -side / 2.0F, side, side};
  player::Affine world;
  world.tx = 400.0F;
  world.ty = 720.0F;
  shapes.draw(world, local, render::SpriteShape::of(&book, {side, side}), hex(0xFFFFFF),
              render::Ink::from(book.accent));
  if (shape == IconShape::maskable) return;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4U +
                   3U] = square_coverage(x, y, size);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool maskable = argc == 4 && std::string_view(argv[3]) == "maskable";
  if (argc != 3 && !maskable) {
    std::cerr << "usage: genesis_icon SIZE FILE.png [maskable]\n";
    return 2;
  }
  const std::string_view text = argv[1];
  int size = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), size);
  if (read.ec != std::errc{} || read.ptr != text.data() + text.size() || size < 16 || size > 1024) {
    std::cerr << "genesis_icon: SIZE is a number of pixels from 16 to 1024\n";
    return 2;
  }
  try {
    render::Picture picture;
    picture.resize(size, size);
    draw(picture, maskable ? IconShape::maskable : IconShape::rounded);
    render::PngWriter::write(picture, argv[2]);
  } catch (const std::exception& failure) {
    std::cerr << "genesis_icon: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
