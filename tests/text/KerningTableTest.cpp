/*
 * Checks that a KerningTable, which maps an ordered pair of glyph indices to a signed value,
 * returns all 3600 inserted pairs and finds nothing for pairs never put in.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "text/KerningTable.hpp"

namespace text {
namespace {

TEST(KerningTable, FindsEveryPairPutInThroughItsGrowth) {
  KerningTable table;
  EXPECT_FALSE(table.find(1, 2).has_value());
  for (std::uint32_t left = 0; left < 60; ++left) {
    for (std::uint32_t right = 0; right < 60; ++right) {
      // A pair and its mirror get opposite values, so swapped keys would show: (2, 5) holds -3 and
      // (5, 2) holds 3.
      table.insert(left, right, static_cast<std::int32_t>(left) - static_cast<std::int32_t>(right));
    }
  }
  for (std::uint32_t left = 0; left < 60; ++left) {
    for (std::uint32_t right = 0; right < 60; ++right) {
      ASSERT_EQ(table.find(left, right), static_cast<std::int32_t>(left) - static_cast<std::int32_t>(right));
    }
  }
  EXPECT_FALSE(table.find(60, 0).has_value());
  EXPECT_FALSE(table.find(0, 60).has_value());
}

}  // namespace
}  // namespace text
