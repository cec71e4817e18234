/*
 * Checks where the typesetter puts lines in a 500 × 400 box: across, down, by advances or by ink,
 * and when lines are dropped. Expected places are worked out from the fixture's font measures and
 * compared with the layout's lines and glyphs. The nine alignments are reduced to two shares of
 * the free room, so one formula serves them all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "TypesetterFixture.hpp"

namespace text {
namespace {

using Alignments = TypesetterFixture;

constexpr float box_width = 500.0F;
constexpr float box_height = 400.0F;
constexpr std::string_view two_lines = "Gênesis\nda criação";

struct Placing {
  Alignment alignment;
  float horizontal;  // share of the free room left of a line
  float vertical;    // share of the free room above the block
};

const std::vector<Placing> placings{
    {Alignment::upper_left, 0.0F, 0.0F},  {Alignment::upper_center, 0.5F, 0.0F},  {Alignment::upper_right, 1.0F, 0.0F},
    {Alignment::middle_left, 0.0F, 0.5F}, {Alignment::middle_center, 0.5F, 0.5F}, {Alignment::middle_right, 1.0F, 0.5F},
    {Alignment::lower_left, 0.0F, 1.0F},  {Alignment::lower_center, 0.5F, 1.0F},  {Alignment::lower_right, 1.0F, 1.0F},
};

// Starts inside out, so the first glyph measured sets both edges.
struct Ink {
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
};

TEST_F(Alignments, PlaceEachLineAndTheBlockInTheBox) {
  for (const Placing& placing : placings) {
    const TextStyle style = style_of(40.0F, placing.alignment);
    const TextLayout layout = typesetter.layout(two_lines, style, box_width, box_height);
    ASSERT_EQ(layout.lines().size(), 2U);
    const float line_height = expected_line_height(style);
    const float block_top = (box_height - 2.0F * line_height) * placing.vertical;
    for (std::size_t index = 0; index < 2; ++index) {
      const TextLayout::Line& line = layout.lines()[index];
      // Each line is placed by its own width: one 200 wide leaves 300 free and starts at 0, 150 or
      // 300.
      EXPECT_NEAR(line.x, (box_width - line.width) * placing.horizontal, 1e-3F) << static_cast<int>(placing.alignment);
      EXPECT_NEAR(line.baseline, block_top + static_cast<float>(index) * line_height + baseline_in_line(style), 1e-3F)
          << static_cast<int>(placing.alignment);
      // Glyph positions are already in box coordinates, not relative to their line.
      const TextLayout::Glyph& first = layout.glyphs_of(line).front();
      EXPECT_FLOAT_EQ(first.x, line.x);
      EXPECT_FLOAT_EQ(first.baseline, line.baseline);
    }
  }
}

TEST_F(Alignments, ByGeometryPutTheInkOnTheBoxsEdgesOrCentre) {
  const std::string_view text = "ovo\nTudo";
  for (const Placing& placing : placings) {
    TextStyle style = style_of(40.0F, placing.alignment);
    style.align_by_geometry = true;
    const TextLayout layout = typesetter.layout(text, style, box_width, box_height);
    for (const TextLayout::Line& line : layout.lines()) {
      Ink ink;
      for (const TextLayout::Glyph& glyph : layout.glyphs_of(line)) {
        // Ink bounds are in font units from the glyph's origin, so they are scaled to canvas units
        // before the glyph's position is added.
        const Face::InkBounds& bounds = face(style).ink_bounds(glyph.index);
        ink.left = std::min(ink.left, glyph.x + static_cast<float>(bounds.x_min) * canvas_per_unit(style));
        ink.right = std::max(ink.right, glyph.x + static_cast<float>(bounds.x_max) * canvas_per_unit(style));
      }
      // The same formula as for advances, with the ink's width in place of the line's: ink 90 wide
      // leaves 410 free, so aligned right it starts at 410 and ends at 500.
      const float expected_left = (box_width - (ink.right - ink.left)) * placing.horizontal;
      EXPECT_NEAR(ink.left, expected_left, 1e-3F) << static_cast<int>(placing.alignment);
      // Guards the test itself: if ink and advances gave the same place, the check above would
      // prove nothing. Centred lines are left out, since equal gaps on both sides of the ink
      // cancel out there.
      if (placing.horizontal != 0.5F) {
        EXPECT_NE(line.x, (box_width - line.width) * placing.horizontal) << "the ink and the advances coincide";
      }
    }
  }
}

TEST_F(Alignments, TruncateDropsTheLinesThatDoNotWhollyFit) {
  const std::string_view five_lines = "um\ndois\ntrês\nquatro\ncinco";
  struct Case {
    float lines_of_room;
    VerticalOverflow vertical;
    Alignment alignment;
    std::vector<std::string> shown;
  };
  // Room for 2.5 lines shows two, and room for exactly 2 must not lose the second to rounding.
  // Lines are dropped from the end even when the block is aligned to the bottom. With 0.9 of a
  // line nothing shows, while overflow keeps all five whatever the room.
  const std::vector<Case> cases{
      {2.5F, VerticalOverflow::truncate, Alignment::upper_left, {"um", "dois"}},
      {2.0F, VerticalOverflow::truncate, Alignment::upper_left, {"um", "dois"}},
      {2.5F, VerticalOverflow::truncate, Alignment::lower_left, {"um", "dois"}},
      {0.9F, VerticalOverflow::truncate, Alignment::upper_left, {}},
      {2.5F, VerticalOverflow::overflow, Alignment::upper_left, {"um", "dois", "três", "quatro", "cinco"}},
  };
  for (const Case& c : cases) {
    TextStyle style = style_of(40.0F, c.alignment);
    style.vertical = c.vertical;
    const float height = c.lines_of_room * expected_line_height(style);
    const TextLayout layout = typesetter.layout(five_lines, style, box_width, height);
    EXPECT_EQ(line_texts(layout, five_lines), c.shown) << c.lines_of_room;
    // The height covers the lines that are shown, not those dropped: two lines high for the first
    // case, 0 when none fits.
    EXPECT_FLOAT_EQ(layout.height(), static_cast<float>(c.shown.size()) * expected_line_height(style));
    if (!c.shown.empty() && c.alignment == Alignment::lower_left) {
      // The last line shown rests on the bottom edge: with room for 2.5 lines its top is 1.5 line
      // heights down, and the spare half line stays above the block.
      EXPECT_NEAR(layout.lines().back().baseline, height - expected_line_height(style) + baseline_in_line(style),
                  1e-3F);
    }
  }
}

TEST_F(Alignments, LineSpacingStretchesTheDistanceBetweenBaselines) {
  TextStyle style = style_of(40.0F);
  style.line_spacing = 1.5F;
  const TextLayout layout = typesetter.layout(two_lines, style, box_width, box_height);
  ASSERT_EQ(layout.lines().size(), 2U);
  EXPECT_FLOAT_EQ(typesetter.line_height(style), expected_line_height(style));
  // The step between baselines must equal the line height the typesetter reports for the same
  // style.
  EXPECT_NEAR(layout.lines()[1].baseline - layout.lines()[0].baseline, expected_line_height(style), 1e-3F);
  EXPECT_NEAR(layout.lines()[0].baseline, baseline_in_line(style), 1e-3F);
}

}  // namespace
}  // namespace text
