/*
 * Runs a scene in a host and keeps one picture between draws for pixel checks. Construction starts
 * the host, draw() renders into the picture, and the readers then take its bytes as four per
 * pixel. Readers see whatever the last draw left, so draw() comes first.
 */
#include "RenderScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "support/TestHost.hpp"

namespace render::testing {

// data_ is declared before host_, so it exists when setup uses it and outlives the host.
RenderScene::RenderScene(std::string_view objects, std::string_view assets)
    : host_(std::make_unique<host::Host>(support::setup(support::scene_app(objects, assets), data_))) {
  host_->start();
}

bool RenderScene::draw(int width, int height) {
  // Same-size draws keep the picture, because the renderer may repaint only what changed.
  if (picture_.width != width || picture_.height != height) picture_.resize(width, height);
  return host_->renderer().draw(player(), picture_);
}

void RenderScene::lend(std::span<std::uint8_t> pixels, int width, int height) { picture_.lend(width, height, pixels); }

void RenderScene::forget() { host_->renderer().forget(); }

Rgb RenderScene::at(int x, int y) const {
  const auto index =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) + static_cast<std::size_t>(x)) * 4U;
  const std::span<const std::uint8_t> pixels(picture_.pixels(), picture_.bytes());
  if (index + 2 >= pixels.size()) throw std::out_of_range("a pixel outside the picture");
  return {pixels[index], pixels[index + 1], pixels[index + 2]};
}

Rgb RenderScene::at_canvas(float x, float y) const {
  const float scale = static_cast<float>(picture_.width) / 800.0F;
  // Canvas y grows upwards, picture rows downwards: at width 80, (210, 910) reads pixel (21, 53).
  return at(static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor((1440.0F - y) * scale)));
}

int RenderScene::count_unlike(Rgb colour, int x0, int y0, int x1, int y1) const {
  int unlike = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) unlike += at(x, y) == colour ? 0 : 1;
  }
  return unlike;
}

long RenderScene::count_unlike_picture(const Picture& other) const {
  if (other.width != picture_.width || other.height != picture_.height) return long{picture_.width} * picture_.height;
  long unlike = 0;
  const std::uint8_t* mine = picture_.pixels();
  const std::uint8_t* theirs = other.pixels();
  // Compares all four bytes, including the one at() leaves out.
  for (std::size_t i = 0; i < picture_.bytes(); i += 4)
    unlike += std::equal(mine + i, mine + i + 4, theirs + i) ? 0 : 1;
  return unlike;
}

}  // namespace render::testing
