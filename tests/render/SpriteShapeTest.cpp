#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "render/SpriteShape.hpp"

namespace render {
namespace {

using player::Vec2;

SpriteShape shape_of(const std::string& name, float radius = 0.0F, Vec2 size = {100.0F, 100.0F}) {
  const player::Sprite sprite{.shape = name, .radius = radius, .accent = {}};
  return SpriteShape::of(&sprite, size);
}

struct ShapeCase {
  const char* shape;
  float radius;
  Vec2 size;
  Vec2 inside;  // from the rect's centre, in local units
  Vec2 outside;
};

// Points that tell each shape from a blob, a mirror image or a stretched copy of itself.
constexpr ShapeCase shape_cases[] = {
    {"circle", 0.0F, {100, 100}, {0, 0}, {40, 40}},
    {"circle", 0.0F, {200, 100}, {45, 0}, {70, 0}},  // keeps its proportions in a wide rect
    {"rounded_box", 0.25F, {100, 100}, {45, 0}, {48, 48}},
    {"rounded_box", 0.25F, {200, 100}, {95, 0}, {98, 48}},  // fills a wide rect
    {"ring", 0.1F, {100, 100}, {0, 46}, {0, 0}},
    {"arrow_left", 0.0F, {100, 100}, {-15, 22.5F}, {15, 22.5F}},
    {"arrow_right", 0.0F, {100, 100}, {15, 22.5F}, {-15, 22.5F}},
    {"bookmark", 0.0F, {100, 100}, {0, 20}, {0, -35}},
    {"magnifier", 0.0F, {100, 100}, {-9, 35}, {-9, 9}},
    {"share", 0.0F, {100, 100}, {25, 31}, {-25, 31}},
    {"text_size", 0.0F, {100, 100}, {0, 40}, {0, -25}},
    {"menu", 0.0F, {100, 100}, {0, 27.5F}, {0, 14}},
    {"book", 0.0F, {100, 100}, {0, 0}, {40, 0}},
    {"spinner", 0.0F, {100, 100}, {0, 44}, {0, -44}},
};

TEST(SpriteShapeTest, EachShapeCoversItsOwnPointsAndNotOthers) {
  for (const ShapeCase& c : shape_cases) {
    const SpriteShape shape = shape_of(c.shape, c.radius, c.size);
    EXPECT_FALSE(shape.plain_rectangle()) << c.shape;
    EXPECT_LT(shape.distance(c.inside).body, 0.0F) << c.shape;
    EXPECT_GT(shape.distance(c.outside).body, 0.0F) << c.shape;
  }
}

// Points of the inside that a box or a rounded box gives lie at least the margin within its body:
// sampled over the inside, its edges included.
struct InsideCase {
  const char* shape;
  float radius;
  Vec2 size;
  Vec2 least;  // the inside is at least this big
};

TEST(SpriteShapeTest, TheInsideOfABoxLiesTheMarginWithinItsBody) {
  constexpr float margin = 1.5F;
  const InsideCase cases[] = {
      {"box", 0.0F, {80, 30}, {38, 13}},          {"rounded_box", 0.5F, {172, 32}, {68, 14}},
      {"rounded_box", 0.5F, {12, 120}, {4, 52}},  {"rounded_box", 0.22F, {100, 100}, {26, 48}},
      {"rounded_box", 0.01F, {50, 40}, {22, 18}},
  };
  for (const InsideCase& c : cases) {
    const SpriteShape shape = shape_of(c.shape, c.radius, c.size);
    const Vec2 half = shape.inside_half(margin);
    EXPECT_GE(half.x, c.least.x) << c.shape << " " << c.size.x;
    EXPECT_GE(half.y, c.least.y) << c.shape << " " << c.size.x;
    constexpr int steps = 40;
    for (int i = 0; i <= steps; ++i) {
      for (int j = 0; j <= steps; ++j) {
        const Vec2 point{half.x * (2.0F * static_cast<float>(i) / steps - 1.0F),
                         half.y * (2.0F * static_cast<float>(j) / steps - 1.0F)};
        EXPECT_LE(shape.distance(point).body, -margin + 1e-4F) << c.shape << " at " << point.x << "," << point.y;
      }
    }
  }
  EXPECT_LE(shape_of("circle").inside_half(margin).x, 0.0F);
}

TEST(SpriteShapeTest, TheBookCarriesItsCrossInTheAccent) {
  const SpriteShape book = shape_of("book");
  ASSERT_TRUE(book.has_accent());
  const SpriteShape::Distance on_cross = book.distance({3, 11});
  const SpriteShape::Distance on_cover = book.distance({20, -30});
  EXPECT_LT(on_cross.accent, 0.0F);
  EXPECT_LT(on_cover.body, 0.0F);
  EXPECT_GT(on_cover.accent, 0.0F);
}

TEST(SpriteShapeTest, NoSpriteOrAnUnknownShapeIsThePlainRectangle) {
  EXPECT_TRUE(SpriteShape::of(nullptr, {10, 10}).plain_rectangle());
  EXPECT_TRUE(shape_of("hexagon").plain_rectangle());
}

// The rasteriser skips or fills a tile whole on one distance; that is sound only while no
// distance changes faster than the points move apart.
TEST(SpriteShapeTest, NoDistanceChangesFasterThanThePoint) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-70.0F, 70.0F);
  for (const ShapeCase& c : shape_cases) {
    const SpriteShape shape = shape_of(c.shape, c.radius, c.size);
    for (int i = 0; i < 4000; ++i) {
      const Vec2 p{coordinate(random), coordinate(random)};
      const Vec2 q = p + Vec2{coordinate(random), coordinate(random)} * 0.05F;
      const float apart = std::hypot(p.x - q.x, p.y - q.y);
      const SpriteShape::Distance dp = shape.distance(p);
      const SpriteShape::Distance dq = shape.distance(q);
      ASSERT_LE(std::abs(dp.body - dq.body), apart * 1.001F + 1e-3F) << c.shape << " at " << p.x << ", " << p.y;
      ASSERT_LE(std::abs(dp.accent - dq.accent), apart * 1.001F + 1e-3F) << c.shape << " at " << p.x << ", " << p.y;
    }
  }
}

}  // namespace
}  // namespace render
