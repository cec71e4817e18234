/*
 * Runs read_decimal_int over a table of texts, each paired with the number it must give or with
 * nullopt where the text must be refused. The failure message quotes the text, so that blanks at
 * its ends can be seen.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "app/navigation/DecimalInt.hpp"

namespace {

struct ReadCase {
  std::string text;
  std::optional<std::int32_t> value;
};

class ReadDecimalInt : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadDecimalInt, ReadsOnlyAWholeSignedDecimalThatFitsThirtyTwoBits) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(navigation::read_decimal_int(c.text), c.value) << '"' << c.text << '"';
}

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();

// Blanks around the number and leading zeros are allowed: forty zeros before 42 still give 42, so
// length alone is no overflow. One step past either limit is refused, as are a no-break space, a
// full-width digit and a trailing NUL, which the explicit length of 2 keeps in the string.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimalInt,
    ::testing::Values(ReadCase{" 7 ", 7}, ReadCase{"+7", 7}, ReadCase{"007", 7}, ReadCase{"-0", 0}, ReadCase{"-3", -3},
                      ReadCase{"\t\n\v\f\r 7\r\n", 7}, ReadCase{"2147483647", largest},
                      ReadCase{"-2147483648", smallest}, ReadCase{std::string(40, '0') + "42", 42},
                      ReadCase{"7abc", std::nullopt}, ReadCase{"7.0", std::nullopt}, ReadCase{"1e1", std::nullopt},
                      ReadCase{"0x7", std::nullopt}, ReadCase{"+-7", std::nullopt}, ReadCase{"- 7", std::nullopt},
                      ReadCase{"", std::nullopt}, ReadCase{" ", std::nullopt}, ReadCase{"-", std::nullopt},
                      ReadCase{"7 7", std::nullopt}, ReadCase{"sete", std::nullopt},
                      ReadCase{"2147483648", std::nullopt}, ReadCase{"-2147483649", std::nullopt},
                      ReadCase{std::string(40, '9'), std::nullopt},
                      ReadCase{"\xC2\xA0"
                               "7",
                               std::nullopt},
                      ReadCase{"\xEF\xBC\x97", std::nullopt}, ReadCase{std::string("7\0", 2), std::nullopt}));

}  // namespace
