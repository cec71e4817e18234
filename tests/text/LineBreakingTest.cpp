/*
 * Checks how a Typesetter splits text into lines and measures them. Each test lays text out in a
 * box, cuts the source text at the byte ranges of the resulting lines, and compares the pieces and
 * their widths with what preferred_width says of the same words set alone. Covered are wrapping at
 * blanks, line feeds, words too long for a line, blanks at a wrap, overflow, kerning, invalid
 * UTF-8 and bold. Boxes are mostly sized from measured text, so the breaks do not hang on exact
 * font numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TypesetterFixture.hpp"
#include "text/Utf8Decoder.hpp"

namespace text {
namespace {

using LineBreaking = TypesetterFixture;

// The accented letters take two bytes each in UTF-8, so line ranges that counted characters
// instead of bytes would cut the text in the wrong places.
constexpr std::string_view verse =
    "No princípio criou Deus os céus e a terra. E a terra era sem forma e vazia; e havia trevas "
    "sobre a face do abismo; e o Espírito de Deus se movia sobre a face das águas. Gênesis, "
    "criação, geração.";

// Puts back the one blank that each wrap took out. The result equals the source only if no line
// lost or kept anything else.
std::string join_with_spaces(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
  return joined;
}

// Without a blank find returns npos, and substr then takes the whole line, which is right for a
// line of one word.
std::string first_word(std::string_view line) { return std::string(line.substr(0, line.find(' '))); }

TEST_F(LineBreaking, FillsEachLineGreedilyAtBlanksTheSameAtEverySize) {
  std::vector<std::string> breaks_at_first_size;
  for (const float size : {20.0F, 40.0F}) {
    const TextStyle style = style_of(size);
    // The box grows with the type, 260 wide at size 20 and 520 at size 40, so both sizes must
    // break at the same words.
    const float width = 13.0F * size;
    // The height of a million keeps the vertical limit out of play.
    const TextLayout layout = typesetter.layout(verse, style, width, 1e6F);
    const std::vector<std::string> lines = line_texts(layout, verse);
    ASSERT_GT(lines.size(), 3U);
    EXPECT_EQ(join_with_spaces(lines), verse);
    for (std::size_t index = 0; index < lines.size(); ++index) {
      EXPECT_LE(layout.lines()[index].width, width) << lines[index];
      EXPECT_FLOAT_EQ(layout.lines()[index].width, typesetter.preferred_width(lines[index], style)) << lines[index];
      if (index + 1 < lines.size()) {
        // Greedy filling means the next line's first word did not fit here: with a blank and that
        // word added, the line must be wider than the box.
        const std::string with_next_word = lines[index] + " " + first_word(lines[index + 1]);
        EXPECT_GT(typesetter.preferred_width(with_next_word, style), width) << with_next_word;
      }
    }
    EXPECT_FLOAT_EQ(typesetter.preferred_height(verse, style, width),
                    static_cast<float>(lines.size()) * expected_line_height(style));
    if (breaks_at_first_size.empty()) {
      breaks_at_first_size = lines;
    } else {
      EXPECT_EQ(lines, breaks_at_first_size);
    }
  }
}

TEST_F(LineBreaking, KeepsALineExactlyAsWideAsTheBoxWhole) {
  const TextStyle style = style_of(40.0F);
  // The box is exactly as wide as the first three words, so a fit test that asked for strictly
  // less than the width would push the last of them down.
  const float width = typesetter.preferred_width("Gênesis da criação", style);
  const std::string_view text = "Gênesis da criação e geração";
  EXPECT_EQ(line_texts(typesetter.layout(text, style, width, 1e6F), text),
            (std::vector<std::string>{"Gênesis da criação", "e geração"}));
}

TEST_F(LineBreaking, EndsALineAtEachLineFeed) {
  struct Case {
    std::string_view text;
    std::vector<std::string> lines;
  };
  // Empty text has no line at all, but a line feed always opens another one, even at the end: a
  // lone feed gives two empty lines. A carriage return before the feed belongs to neither line.
  const std::vector<Case> cases{
      {"", {}},         {"ção", {"ção"}},           {"ção\n", {"ção", ""}},
      {"\n", {"", ""}}, {"a\n\nb", {"a", "", "b"}}, {"a\r\nb", {"a", "b"}},
  };
  for (const float size : {20.0F, 40.0F}) {
    const TextStyle style = style_of(size);
    for (const Case& c : cases) {
      EXPECT_EQ(line_texts(typesetter.layout(c.text, style, 1000.0F, 1e6F), c.text), c.lines) << c.text;
      EXPECT_FLOAT_EQ(typesetter.preferred_height(c.text, style, 1000.0F),
                      static_cast<float>(c.lines.size()) * expected_line_height(style))
          << c.text;
    }
  }
}

TEST_F(LineBreaking, BreaksAWordLongerThanTheLineBetweenItsGlyphs) {
  const TextStyle style = style_of(40.0F);
  const std::string_view word = "Abracadabrapalavramuitolongaçãoêé";
  // A third of the word's width, so the word needs about three lines and the short word before it
  // one more.
  const float width = typesetter.preferred_width(word, style) / 3.0F;
  const std::string text = "de " + std::string(word);
  const TextLayout layout = typesetter.layout(text, style, width, 1e6F);
  const std::vector<std::string> lines = line_texts(layout, text);
  ASSERT_GE(lines.size(), 4U);
  // The long word is moved to a fresh line before it is split, so nothing of it follows the short
  // word even where there is room.
  EXPECT_EQ(lines.front(), "de");
  std::string rejoined;
  for (std::size_t index = 1; index < lines.size(); ++index) {
    EXPECT_FALSE(lines[index].empty());
    EXPECT_LE(layout.lines()[index].width, width);
    // Joined without blanks, since a break inside a word must not drop or add a character.
    rejoined += lines[index];
  }
  EXPECT_EQ(rejoined, word);
}

TEST_F(LineBreaking, GivesNoWidthToTheBlanksAtAWrappedLinesEnd) {
  const TextStyle style = style_of(40.0F, Alignment::upper_right);
  // Room for the word and one unit more, so the run of blanks after it cannot fit and the line
  // wraps there.
  const float width = typesetter.preferred_width("terra", style) + 1.0F;
  const std::string_view text = "terra      mar";
  const TextLayout layout = typesetter.layout(text, style, width, 1e6F);
  ASSERT_EQ(line_texts(layout, text), (std::vector<std::string>{"terra", "mar"}));
  EXPECT_FLOAT_EQ(layout.lines()[0].width, typesetter.preferred_width("terra", style));
  // Right-aligned, the word itself must end at the box edge; counting the blanks would shift it to
  // the left.
  EXPECT_FLOAT_EQ(layout.lines()[0].x + layout.lines()[0].width, width);
}

TEST_F(LineBreaking, LetsLinesRunOnWhenTheStyleOverflows) {
  TextStyle style = style_of(40.0F);
  // The box of 100 is far too narrow for the verse, yet with this setting a new line comes from a
  // line feed alone.
  style.horizontal = HorizontalOverflow::overflow;
  EXPECT_EQ(typesetter.line_count(verse, style, 100.0F), 1U);
  EXPECT_EQ(typesetter.line_count("a\nb", style, 100.0F), 2U);
}

TEST_F(LineBreaking, KernsThePairsOfTheFont) {
  const TextStyle style = style_of(40.0F);
  Face& sans = face(style);
  const std::uint32_t a = sans.glyph_index(U'A');
  const std::uint32_t v = sans.glyph_index(U'V');
  // Adds advances and kerning in font units and converts the sum once to canvas units.
  const float kerned =
      static_cast<float>(sans.advance(a) + sans.kerning(a, v) + sans.advance(v)) * canvas_per_unit(style);
  EXPECT_FLOAT_EQ(typesetter.preferred_width("AV", style), kerned);
  EXPECT_LT(typesetter.preferred_width("AV", style),
            typesetter.preferred_width("A", style) + typesetter.preferred_width("V", style));
}

TEST_F(LineBreaking, SetsInvalidUtf8AsReplacementCharacters) {
  const TextStyle style = style_of(40.0F);
  // FF can never start a character, C3 lacks its second byte, E2 82 lacks its third, and F0 ends
  // the text. Each of the four becomes one replacement, so E2 82 gives one and not two. The blank
  // before cd leaves no glyph in the layout.
  const std::string_view text = "ab\xFF\xC3(\xE2\x82 cd\xF0";
  const TextLayout layout = typesetter.layout(text, style, 1000.0F, 1e6F);
  const std::uint32_t replacement = face(style).glyph_index(Utf8Decoder::replacement);
  std::vector<std::uint32_t> glyphs;
  for (const TextLayout::Glyph& glyph : layout.glyphs()) glyphs.push_back(glyph.index);
  const auto index_of = [&](char32_t letter) { return face(style).glyph_index(letter); };
  EXPECT_EQ(glyphs,
            (std::vector<std::uint32_t>{index_of(U'a'), index_of(U'b'), replacement, replacement, index_of(U'('),
                                        replacement, index_of(U'c'), index_of(U'd'), replacement}));
}

TEST_F(LineBreaking, SetsBoldInTheBoldFace) {
  TextStyle bold = style_of(40.0F);
  bold.weight = Weight::bold;
  // Compares addresses: the layout must refer to the library's own bold face.
  EXPECT_EQ(&typesetter.layout("Gênesis", bold, 1000.0F, 1e6F).face(), &fonts.face("arial", Weight::bold));
  EXPECT_GT(typesetter.preferred_width("Gênesis", bold), typesetter.preferred_width("Gênesis", style_of(40.0F)));
}

}  // namespace
}  // namespace text
