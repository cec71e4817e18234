#include "RenderScene.hpp"

#include <cmath>
#include <filesystem>
#include <string>

namespace render::testing {

RenderScene::RenderScene(std::string_view objects, std::string_view assets)
    : settings_(std::filesystem::temp_directory_path() / "genesis-render-tests-none" / "settings.json", log_) {
  designs_.add_file("assets.json", assets);
  designs_.add_file("scene.json", R"({"screen": "scene", "objects": [)" + std::string(objects) + "]}");
  player_ = std::make_unique<player::Player>(player::Player::Setup{
      .designs = designs_, .controllers = controllers_, .metrics = metrics_, .settings = settings_, .log = log_});
  player_->start("scene");
}

bool RenderScene::draw(int width, int height) {
  if (picture_.width != width || picture_.height != height) picture_.resize(width, height);
  return renderer_.draw(*player_, picture_);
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

}  // namespace render::testing
