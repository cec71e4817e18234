// Shapes drawn by tiles (or an upright pill by rows) against the same shapes drawn a pixel at a
// time: filling or skipping tiles whole, or copying a pill's straight rows, changes no pixel; and
// a shape's kept coverage gives what working it out again does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "render/CanvasMapping.hpp"
#include "render/Painter.hpp"
#include "render/ShapeRasterizer.hpp"
#include "render/SpriteShape.hpp"

namespace render {
namespace {

constexpr Ink ink{20, 60, 200, 255};

Picture white(int width, int height) {
  Picture picture;
  picture.resize(width, height);
  Painter(picture).clear({0, 0, width, height}, {255, 255, 255, 255});
  return picture;
}

// Every pixel centre taken back into the shape, its coverage the same one-pixel ramp.
Picture by_pixels(const player::Affine& pixel_from_local, const player::Rect& local, const SpriteShape& shape,
                  int width, int height) {
  Picture picture = white(width, height);
  Painter painter(picture);
  const player::Affine local_from_pixel = pixel_from_local.inverse();
  const auto length = [](float x, float y) { return std::sqrt(x * x + y * y); };
  const float pixel =
      std::max(length(local_from_pixel.a, local_from_pixel.c), length(local_from_pixel.b, local_from_pixel.d));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const player::Vec2 centre{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
      const float distance = shape.distance(local_from_pixel.apply(centre) - local.center()).body / pixel;
      const auto coverage = static_cast<std::uint8_t>(std::clamp(0.5F - distance, 0.0F, 1.0F) * 255.0F + 0.5F);
      painter.blend_row(x, y, std::span(&coverage, 1), ink);
    }
  }
  return picture;
}

struct TiledCase {
  const char* name;
  const char* shape;
  float radius;
  player::Vec2 size;
  float scale;
};

TEST(ShapeRasterizerTest, TilesGiveThePixelsThatPixelByPixelGives) {
  const TiledCase cases[] = {
      {"thin pill", "rounded_box", 0.5F, {19.0F, 600.0F}, 0.74F},
      {"scroll bar's handle", "rounded_box", 0.5F, {20.0F, 178.3F}, 0.5625F},
      {"wide pill", "rounded_box", 0.5F, {300.0F, 56.0F}, 0.5625F},
      {"rounded field", "rounded_box", 0.25F, {300.0F, 96.0F}, 0.74F},
      {"circle", "circle", 0.0F, {120.0F, 120.0F}, 1.3F},
  };
  for (const TiledCase& c : cases) {
    const player::Sprite sprite{.shape = c.shape, .radius = c.radius, .accent = {}};
    const SpriteShape shape = SpriteShape::of(&sprite, c.size);
    const player::Rect local{-c.size.x / 2.0F, -c.size.y / 2.0F, c.size.x, c.size.y};
    const player::Affine pixel_from_local{
        c.scale, 0.0F, 0.0F, c.scale, c.size.x * c.scale / 2.0F + 3.3F, c.size.y * c.scale / 2.0F + 2.6F};
    const int width = static_cast<int>(c.size.x * c.scale) + 8;
    const int height = static_cast<int>(c.size.y * c.scale) + 8;
    Picture tiled = white(width, height);
    Painter painter(tiled);
    const CanvasMapping mapping(width, height);
    ShapeCache cache;
    ShapeRasterizer(painter, mapping, cache).draw_in_pixels(pixel_from_local, local, shape, ink, ink);
    EXPECT_EQ(tiled.rgba, by_pixels(pixel_from_local, local, shape, width, height).rgba) << c.name;
  }
}

// A book icon (body and accent) about 60 pixels square: small enough to be kept.
struct Icon {
  player::Sprite sprite{.shape = "book", .radius = 0.0F, .accent = {0.9F, 0.7F, 0.1F, 1.0F}};
  player::Vec2 size{40.0F, 40.0F};
  player::Rect local{-20.0F, -20.0F, 40.0F, 40.0F};
  player::Affine pixel_from_local{1.55F, 0.0F, 0.0F, 1.55F, 50.3F, 49.7F};
  [[nodiscard]] SpriteShape shape() const { return SpriteShape::of(&sprite, size); }
};

Picture drawn(ShapeCache& cache, const Icon& icon, const PixelRect& clip) {
  Picture picture = white(100, 100);
  Painter painter(picture);
  painter.set_clip(clip);
  const CanvasMapping mapping(100, 100);
  ShapeRasterizer(painter, mapping, cache)
      .draw_in_pixels(icon.pixel_from_local, icon.local, icon.shape(), ink, {200, 30, 10, 255});
  return picture;
}

TEST(ShapeRasterizerTest, KeptCoverageGivesThroughAnyClipWhatWorkingItOutAgainGives) {
  const Icon icon;
  ShapeCache kept;
  (void)drawn(kept, icon, {0, 0, 100, 100});
  ASSERT_EQ(kept.entry_count(), 1U);
  for (const PixelRect& clip : {PixelRect{0, 0, 100, 100}, PixelRect{13, 40, 71, 52}, PixelRect{49, 0, 50, 100}}) {
    ShapeCache fresh;
    EXPECT_EQ(drawn(kept, icon, clip).rgba, drawn(fresh, icon, clip).rgba)
        << clip.x0 << "," << clip.y0 << " " << clip.x1 << "," << clip.y1;
  }
  EXPECT_EQ(kept.entry_count(), 1U);
  // Moved by a fraction of a pixel it is another shape.
  Icon moved = icon;
  moved.pixel_from_local.tx += 0.25F;
  ShapeCache fresh;
  EXPECT_EQ(drawn(kept, moved, {0, 0, 100, 100}).rgba, drawn(fresh, moved, {0, 0, 100, 100}).rgba);
  EXPECT_EQ(kept.entry_count(), 2U);

  // Let go (a still screen), a shape is worked out and kept again.
  const Picture before = drawn(kept, icon, {0, 0, 100, 100});
  kept.clear();
  EXPECT_EQ(kept.byte_size(), 0U);
  EXPECT_EQ(kept.find({icon.shape(), icon.pixel_from_local, icon.local}), nullptr);
  EXPECT_EQ(drawn(kept, icon, {0, 0, 100, 100}).rgba, before.rgba);
  EXPECT_EQ(kept.entry_count(), 1U);
}

TEST(ShapeRasterizerTest, CacheKeepsSmallShapesWithinItsBudget) {
  Icon icon;
  constexpr std::size_t budget = 3 * 64 * 64 * 2;
  ShapeCache cache(budget);
  for (int step = 0; step < 40; ++step) {
    icon.pixel_from_local.ty += 0.125F;
    (void)drawn(cache, icon, {0, 0, 100, 100});
    EXPECT_LE(cache.byte_size(), budget);
  }
  EXPECT_GT(cache.entry_count(), 1U);
  // A shape larger than an entry may be is worked out each time and not kept.
  Icon large = icon;
  large.pixel_from_local = {8.0F, 0.0F, 0.0F, 8.0F, 50.0F, 50.0F};
  ShapeCache none;
  (void)drawn(none, large, {0, 0, 100, 100});
  EXPECT_EQ(none.entry_count(), 0U);
}

}  // namespace
}  // namespace render
