/*
 * Checks that number_text writes floats and integers with no more digits than reading the value
 * back requires.
 */
#include <gtest/gtest.h>

#include <limits>

#include "player/NumberText.hpp"

namespace {

using player::number_text;

TEST(NumberText, WritesTheShortestTextThatReadsBackAsTheSameNumber) {
  // As a float, 40 / 1.5 needs eight digits: 26.66667 would read back as another float.
  const std::pair<float, const char*> floats[] = {
      {0.5F, "0.5"}, {1.0F, "1"}, {40.0F / 1.5F, "26.666666"}, {-3.25F, "-3.25"}, {0.1F, "0.1"}, {100.0F, "100"},
  };
  for (const auto& [value, text] : floats) EXPECT_EQ(number_text(value), text);

  const std::pair<std::int64_t, const char*> integers[] = {
      {0, "0"},
      {-7, "-7"},
      {1533, "1533"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& [value, text] : integers) EXPECT_EQ(number_text(value), text);
  EXPECT_EQ(number_text(50), "50");
}

}  // namespace
