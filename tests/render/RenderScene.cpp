#include "RenderScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "support/TestHost.hpp"

namespace render::testing {

RenderScene::RenderScene(std::string_view objects, std::string_view assets)
    : host_(std::make_unique<host::Host>(support::setup(support::scene_app(objects, assets), data_))) {
  host_->start();
}

bool RenderScene::draw(int width, int height) {
  if (picture_.width != width || picture_.height != height) picture_.resize(width, height);
  return host_->renderer().draw(player(), picture_);
}

Rgb RenderScene::at(int x, int y) const {
  const auto index =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) + static_cast<std::size_t>(x)) * 4U;
  return {picture_.rgba.at(index), picture_.rgba.at(index + 1), picture_.rgba.at(index + 2)};
}

Rgb RenderScene::at_canvas(float x, float y) const {
  const float scale = static_cast<float>(picture_.width) / 800.0F;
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
  for (std::size_t i = 0; i < picture_.rgba.size(); i += 4) {
    const bool same = std::equal(picture_.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                                 picture_.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                 other.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    unlike += same ? 0 : 1;
  }
  return unlike;
}

}  // namespace render::testing
