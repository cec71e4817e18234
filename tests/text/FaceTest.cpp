/*
 * Checks what a Face tells about its font: vertical metrics, the glyph for a code point, advances,
 * kerning and ink bounds. Most tests work on the regular arial face that the fixture takes from
 * its FontLibrary; one walks five families in two weights. A code point is first turned into a
 * glyph index, and that index is what advance, kerning and ink_bounds take. Expected values are
 * mostly signs and relations between measurements, so they hold without exact font numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "book/BookText.hpp"
#include "text/Face.hpp"
#include "text/FontLibrary.hpp"
#include "text/Utf8Decoder.hpp"

namespace text {
namespace {

class FaceTest : public ::testing::Test {
 protected:
  // Must stay above sans: members are initialised in the order they are declared, and sans refers
  // to a face taken from this library.
  FontLibrary fonts;
  Face& sans = fonts.face("arial", Weight::regular);
};

TEST_F(FaceTest, ReadsTheFontsVerticalMetrics) {
  const Face::Metrics& metrics = sans.metrics();
  EXPECT_GT(metrics.units_per_em, 0);
  EXPECT_GT(metrics.ascender, 0);
  // The descender is signed and measured from the baseline, so a depth below it reads as a
  // negative number.
  EXPECT_LT(metrics.descender, 0);
  EXPECT_GE(metrics.line_gap, 0);
  EXPECT_GT(metrics.line_height(), metrics.units_per_em);
}

TEST_F(FaceTest, MapsPortugueseLettersAndLeavesMissingOnesToTheMissingGlyph) {
  for (const char32_t letter : {U'ê', U'ç', U'ã', U'õ', U'É', U'—', U'“'}) {
    EXPECT_NE(sans.glyph_index(letter), Face::missing_glyph) << static_cast<unsigned>(letter);
  }
  const std::uint32_t e_circumflex = sans.glyph_index(U'ê');
  EXPECT_EQ(sans.glyph_index(U'\u4E00'), Face::missing_glyph);
  EXPECT_EQ(sans.glyph_index(U'\U0010FFFF'), Face::missing_glyph);
  // One past U+10FFFF, the last Unicode code point, so the lookup also has to answer for values
  // that are no character.
  EXPECT_EQ(sans.glyph_index(char32_t{0x110000}), Face::missing_glyph);
  // The pages read before the highest one was touched are still there.
  EXPECT_EQ(sans.glyph_index(U'ê'), e_circumflex);
  EXPECT_GT(sans.advance(Face::missing_glyph), 0);
}

// The faces are cut down at build time to the characters the app can show; a character the cut
// left out would show as the missing-glyph box.
TEST_F(FaceTest, EveryFaceShowsEveryCharacterOfTheBookAndOfLatin1) {
  // A set, so a letter repeated throughout the book is looked up once per face.
  std::set<char32_t> wanted;
  for (char32_t letter = 0x20; letter <= 0x7E; ++letter) wanted.insert(letter);
  // Starts at 0xA1 because 0x7F to 0xA0 holds control characters and the no-break space.
  for (char32_t letter = 0xA1; letter <= 0xFF; ++letter) {
    if (letter != 0xAD) wanted.insert(letter);  // a soft hyphen is not drawn
  }
  for (const char32_t mark : {U'—', U'‘', U'’', U'“', U'”', U'…', U'•', U'€'}) wanted.insert(mark);
  for (int chapter = 1; chapter <= book::chapter_count; ++chapter) {
    for (const std::string_view line : book::chapter_text(chapter)) {
      for (Utf8Decoder letters(line); !letters.at_end();) wanted.insert(letters.next());
    }
  }
  for (const std::string_view family : {"arial", "dejavu-sans", "dejavu-serif", "caladea", "carlito"}) {
    for (const Weight weight : {Weight::regular, Weight::bold}) {
      Face& face = fonts.face(family, weight);
      for (const char32_t letter : wanted) {
        // Chapter strings end in a line feed, which lands in the set with the letters but needs no
        // glyph.
        if (letter < 0x20) continue;
        EXPECT_NE(face.glyph_index(letter), Face::missing_glyph)
            << face.name() << " has no U+" << std::hex << static_cast<unsigned>(letter);
      }
    }
  }
}

TEST_F(FaceTest, KernsPairsTheFontKerns) {
  const std::uint32_t a = sans.glyph_index(U'A');
  const std::uint32_t v = sans.glyph_index(U'V');
  const std::uint32_t o = sans.glyph_index(U'o');
  EXPECT_LT(sans.kerning(a, v), 0);
  EXPECT_EQ(sans.kerning(o, o), 0);
}

TEST_F(FaceTest, BoundsTheInkOfAGlyph) {
  const Face::InkBounds& l = sans.ink_bounds(sans.glyph_index(U'l'));
  EXPECT_FALSE(l.empty());
  EXPECT_GT(l.x_min, 0);
  EXPECT_LT(l.x_max, sans.advance(sans.glyph_index(U'l')));
  // The l stands on the baseline, give or take a fiftieth of the em: about 40 units when the em
  // has 2048.
  EXPECT_NEAR(l.y_min, 0, sans.metrics().units_per_em / 50);
  const Face::InkBounds& g = sans.ink_bounds(sans.glyph_index(U'g'));
  EXPECT_LT(g.y_min, 0);
  EXPECT_TRUE(sans.ink_bounds(sans.glyph_index(U' ')).empty());
}

}  // namespace
}  // namespace text
