/*
 * Checks that a Utf8Decoder turns bytes into code points, puts replacement characters in place of
 * ill-formed input, and reports byte offsets. Callers loop on at_end() and take one code point per
 * next(), as decode does here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/Utf8Decoder.hpp"

namespace text {
namespace {

std::u32string decode(std::string_view bytes) {
  std::u32string code_points;
  Utf8Decoder decoder(bytes);
  while (!decoder.at_end()) code_points.push_back(decoder.next());
  return code_points;
}

struct Case {
  std::string_view name;
  std::string_view bytes;
  std::u32string expected;
};

constexpr char32_t bad = Utf8Decoder::replacement;

TEST(Utf8Decoder, ReadsWellFormedAndReplacesEachIllFormedSubpart) {
  // A sequence cut short after a valid start counts once, so F0 9F 98 before x gives one
  // replacement. Where the second byte is already impossible, each byte counts alone: E0 80 80
  // gives three. Some literals are split because a hex escape would swallow a following b as
  // another digit.
  const std::vector<Case> cases{
      {"ascii", "Gen", U"Gen"},
      {"two bytes", "\xC3\xA7\xC3\xA3o", U"ção"},
      {"three bytes", "\xE4\xB8\x80", U"\u4E00"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"lone continuation",
       "a\x80"
       "b",
       {U'a', bad, U'b'}},
      {"truncated at end", "a\xE4\xB8", {U'a', bad}},
      {"truncated before ascii", "\xC3(", {bad, U'('}},
      {"overlong two bytes", "\xC0\x80", {bad, bad}},
      {"overlong three bytes", "\xE0\x80\x80", {bad, bad, bad}},
      {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
      {"never a lead byte", "\xFF\xF5", {bad, bad}},
      {"broken four bytes",
       "\xF0\x9F\x98"
       "x",
       {bad, U'x'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.expected) << c.name;
}

TEST(Utf8Decoder, TellsTheByteOffsetOfEachCodePoint) {
  Utf8Decoder decoder("a\xC3\xA7\xE4\xB8\x80z");
  std::vector<std::size_t> offsets;
  while (!decoder.at_end()) {
    // Read before next(), so it is the offset where the coming code point starts: the two-byte
    // letter at 1 puts the three-byte one at 3 and z at 6.
    offsets.push_back(decoder.position());
    decoder.next();
  }
  EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3, 6}));
}

}  // namespace
}  // namespace text
