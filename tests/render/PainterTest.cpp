#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/DamagePlanner.hpp"
#include "render/Painter.hpp"

namespace render {
namespace {

constexpr Ink black{0, 0, 0, 255};

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() { painter.clear(painter.bounds(), {255, 255, 255, 255}); }

  static Picture four_pixels() {
    Picture row;
    row.resize(4, 1);
    return row;
  }

  [[nodiscard]] std::vector<int> greens() const {
    std::vector<int> row;
    for (int x = 0; x < picture.width; ++x) row.push_back(picture.rgba[static_cast<std::size_t>(x) * 4U + 1U]);
    return row;
  }

  Picture picture = four_pixels();
  Painter painter{picture};
};

struct BlendCase {
  const char* name;
  Ink ink;
  std::uint8_t coverage;
  std::array<int, 4> expected;  // r, g, b, a of a white pixel afterwards
};

TEST_F(PainterTest, BlendsSourceOverWithAlphaAndCoverageAndKeepsThePictureOpaque) {
  const BlendCase cases[] = {
      {"opaque", {255, 0, 0, 255}, 255, {255, 0, 0, 255}},
      {"half alpha", {255, 0, 0, 128}, 255, {255, 127, 127, 255}},
      {"half covered", {255, 0, 0, 255}, 128, {255, 127, 127, 255}},
      {"half alpha half covered", {0, 0, 0, 128}, 128, {191, 191, 191, 255}},
      {"transparent", {0, 0, 0, 0}, 255, {255, 255, 255, 255}},
      {"uncovered", {0, 0, 0, 255}, 0, {255, 255, 255, 255}},
  };
  for (const BlendCase& c : cases) {
    painter.clear(painter.bounds(), {255, 255, 255, 255});
    painter.blend(PixelRect{0, 0, 1, 1}, c.ink, c.coverage);
    const std::array<int, 4> got{picture.rgba[0], picture.rgba[1], picture.rgba[2], picture.rgba[3]};
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(PainterTest, CoversEdgePixelsOfFractionalBoundsInPart) {
  painter.blend(PixelBounds{0.5F, 0.0F, 2.5F, 1.0F}, black);
  EXPECT_EQ(greens(), (std::vector<int>{127, 0, 127, 255}));
}

// Rows of a box are filled by copying the first one covered whole; each row's background differs,
// so a row copied where the box covers it in part, or over a part-covered edge, shows.
TEST(PainterBoxTest, EachRowOfABoxBlendsOverItsOwnBackground) {
  struct BoxCase {
    const char* name;
    PixelBounds box;
    Ink ink;
    std::vector<std::vector<int>> greens;  // by row, then column
  };
  const BoxCase cases[] = {
      {"whole pixels", {0.0F, 0.0F, 3.0F, 3.0F}, black, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"part rows", {0.0F, 0.5F, 3.0F, 2.5F}, black, {{50, 50, 50}, {0, 0, 0}, {100, 100, 100}}},
      {"part columns", {0.5F, 0.0F, 2.5F, 3.0F}, black, {{50, 0, 50}, {75, 0, 75}, {100, 0, 100}}},
      {"translucent", {0.0F, 0.0F, 3.0F, 3.0F}, {0, 0, 0, 128}, {{50, 50, 50}, {75, 75, 75}, {100, 100, 100}}},
  };
  for (const BoxCase& c : cases) {
    Picture picture;
    picture.resize(3, 3);
    Painter painter(picture);
    for (int y = 0; y < 3; ++y) painter.clear({0, y, 3, y + 1}, {0, static_cast<std::uint8_t>(100 + 50 * y), 0, 255});
    painter.blend(c.box, c.ink);
    std::vector<std::vector<int>> greens(3);
    for (std::size_t i = 0; i < 9; ++i) greens[i / 3].push_back(picture.rgba[i * 4U + 1U]);
    EXPECT_EQ(greens, c.greens) << c.name;
  }
}

TEST_F(PainterTest, DrawsOnlyInsideTheClipAndThePicture) {
  painter.set_clip({1, 0, 3, 5});
  EXPECT_EQ(painter.clip(), (PixelRect{1, 0, 3, 1}));
  const std::array<std::uint8_t, 6> coverage{255, 255, 255, 255, 255, 255};
  painter.blend_row(-2, 0, coverage, black);
  painter.blend(PixelRect{-10, -10, 10, 10}, black);
  EXPECT_EQ(greens(), (std::vector<int>{255, 0, 0, 255}));
}

// A glyph's rows in one call, cut by the clip on every side, are the rows blended one by one.
TEST(PainterRowsTest, BlendsRowsOfCoverageAsEachRowAlone) {
  const std::vector<std::uint8_t> coverage{0, 40, 255, 255, 90, 255, 0, 128, 12, 255, 255, 255, 255, 0, 77};
  const Ink ink{200, 30, 60, 255};
  for (const PixelRect& clip : {PixelRect{0, 0, 8, 8}, PixelRect{3, 3, 5, 4}, PixelRect{0, 4, 8, 8}}) {
    Picture rows;
    rows.resize(8, 8);
    Picture one_by_one = rows;
    Painter together(rows);
    together.set_clip(clip);
    together.blend_rows(2, 2, 5, coverage, ink);
    Painter apart(one_by_one);
    apart.set_clip(clip);
    for (std::size_t row = 0; row < 3; ++row)
      apart.blend_row(2, 2 + static_cast<int>(row), std::span(coverage).subspan(row * 5, 5), ink);
    EXPECT_EQ(rows.rgba, one_by_one.rgba) << clip.x0 << "," << clip.y0;
  }
}

// Rows are blended several pixels at a time: every coverage, over pixels of many colours and
// alphas, with opaque and translucent inks and rows that are no whole number of those groups,
// gives what blending each pixel alone gives.
Picture of_many_colours_and_alphas(int width) {
  Picture row;
  row.resize(width, 1);
  for (std::size_t i = 0; i < row.rgba.size(); ++i) row.rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 4) % 256);
  return row;
}

TEST(PainterRowsTest, BlendsEachCoverageOfALongRowAsThatPixelAlone) {
  constexpr int width = 259;
  std::vector<std::uint8_t> coverage(width);
  for (int x = 0; x < width; ++x) coverage[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((x * 7) % 256);
  coverage[3] = 255;
  for (const Ink ink : {Ink{200, 30, 60, 255}, Ink{0, 255, 9, 128}, Ink{255, 255, 255, 1}}) {
    for (const int row_width : {width, 6, 3}) {
      Picture row = of_many_colours_and_alphas(width + 2);
      Picture alone = row;
      Painter together(row);
      together.blend_row(1, 0, std::span(coverage).first(static_cast<std::size_t>(row_width)), ink);
      Painter apart(alone);
      for (int x = 0; x < row_width; ++x)
        apart.blend(PixelRect{x + 1, 0, x + 2, 1}, ink, coverage[static_cast<std::size_t>(x)]);
      EXPECT_EQ(row.rgba, alone.rgba) << int{ink.a} << " over " << row_width;
    }
  }
}

TEST(PainterRowsTest, BlendsAWideTranslucentBoxAsEachPixelAlone) {
  for (const std::uint8_t alpha : {std::uint8_t{1}, std::uint8_t{128}, std::uint8_t{254}}) {
    for (const int box_width : {57, 8, 2}) {
      Picture row = of_many_colours_and_alphas(60);
      Picture alone = row;
      const Ink ink{10, 200, 77, alpha};
      Painter(row).blend(PixelRect{1, 0, 1 + box_width, 1}, ink, 255);
      Painter apart(alone);
      for (int x = 1; x < 1 + box_width; ++x) apart.blend(PixelRect{x, 0, x + 1, 1}, ink, 255);
      EXPECT_EQ(row.rgba, alone.rgba) << int{alpha} << " over " << box_width;
    }
  }
}

// A move inside the area, the kept parts left out, made as the renderer makes it: its shifts, each
// a copy of a whole rect that lies inside the area, made one after the other.
void move_within(Picture& picture, const PixelRect& area, PixelOffset by, const std::vector<PixelRect>& kept = {}) {
  Painter painter(picture);
  for (const DamagePlanner::Shift& shift : DamagePlanner::shifts({area, by, kept}, painter.bounds())) {
    EXPECT_TRUE(area.contains(shift.to.moved({-shift.by.x, -shift.by.y})) && area.contains(shift.to));
    painter.move(shift.to, shift.by);
  }
}

// A column of five pixels whose green values are their row numbers, moved inside rows 1..4.
struct MoveCase {
  const char* name;
  int by;
  std::vector<int> expected;
};

TEST(PainterMoveTest, MovesPixelsWithinTheAreaAndLeavesTheRestAsTheyWere) {
  const MoveCase cases[] = {
      {"down", 1, {0, 1, 1, 2, 3}},
      {"up", -2, {0, 3, 4, 3, 4}},
      {"as far as the area is tall", 4, {0, 1, 2, 3, 4}},
  };
  for (const MoveCase& c : cases) {
    Picture column;
    column.resize(1, 5);
    for (std::size_t y = 0; y < 5; ++y) column.rgba[y * 4U + 1U] = static_cast<std::uint8_t>(y);
    move_within(column, {0, 1, 1, 5}, {0, c.by});
    std::vector<int> got;
    for (std::size_t y = 0; y < 5; ++y) got.push_back(column.rgba[y * 4U + 1U]);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// A picture of 7 × 6 pixels, each of its own value, moved inside the area with parts kept: each
// pixel of the area outside them takes the value of the one `by` before it, where that one lies
// in the area, and every other pixel keeps its own.
struct KeptMoveCase {
  const char* name;
  PixelOffset by;
  std::vector<PixelRect> kept;
};

constexpr PixelRect kept_move_area{0, 1, 7, 6};
const KeptMoveCase kept_move_cases[] = {
    {"up past one", {0, -2}, {{2, 2, 5, 4}}},
    {"down past two side by side", {0, 1}, {{1, 1, 3, 3}, {4, 2, 6, 5}}},
    {"overlapping ones", {0, -1}, {{1, 2, 4, 4}, {3, 3, 6, 5}}},
    {"right over one", {3, 0}, {{2, 0, 4, 7}}},
    {"left over two", {-2, 1}, {{1, 1, 2, 6}, {4, 2, 6, 4}}},
    {"right and up beside one", {2, -1}, {{0, 3, 3, 4}}},
};

Picture numbered_pixels() {
  Picture picture;
  picture.resize(7, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 7; ++x)
      picture.rgba[static_cast<std::size_t>(y * 7 + x) * 4U] = static_cast<std::uint8_t>(y * 7 + x);
  }
  return picture;
}

TEST(PainterMoveTest, LeavesTheKeptPartsAsTheyWere) {
  const PixelRect& area = kept_move_area;
  for (const KeptMoveCase& c : kept_move_cases) {
    Picture picture = numbered_pixels();
    const auto value = [](int x, int y) { return static_cast<std::uint8_t>(y * 7 + x); };
    move_within(picture, area, c.by, c.kept);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 7; ++x) {
        const PixelRect pixel{x, y, x + 1, y + 1};
        const bool kept =
            std::any_of(c.kept.begin(), c.kept.end(), [&](const PixelRect& part) { return part.contains(pixel); });
        const bool moved = !kept && area.contains(pixel) && area.contains(pixel.moved({-c.by.x, -c.by.y}));
        const int expected = moved ? value(x - c.by.x, y - c.by.y) : value(x, y);
        EXPECT_EQ(picture.rgba[static_cast<std::size_t>(y * 7 + x) * 4U], expected)
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(PainterTest, PlacesWhatItDrawsAtItsOriginAndKeepsTheClipInThePicture) {
  painter.place({2, 0}, {0, 0, 3, 1});
  EXPECT_EQ(painter.clip(), (PixelRect{-2, 0, 1, 1}));
  painter.blend(PixelRect{0, 0, 2, 1}, black);
  EXPECT_EQ(greens(), (std::vector<int>{255, 255, 0, 255}));
}

TEST(PainterChannelsTest, StoresColoursInThePicturesOrderOfChannels) {
  Picture picture;
  picture.resize(2, 1);
  picture.channels = Picture::Channels::bgra;
  Painter painter(picture);
  painter.clear(painter.bounds(), {10, 20, 30, 255});
  painter.blend(PixelRect{1, 0, 2, 1}, {250, 0, 0, 255});
  EXPECT_EQ(picture.rgba, (std::vector<std::uint8_t>{30, 20, 10, 255, 0, 0, 250, 255}));
}

}  // namespace
}  // namespace render
