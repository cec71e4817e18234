/*
 * Checks the embedded text of the 50 chapters in two ways: by its form, with a heading first and
 * then numbered verses with fixed line endings, and by its content, against the JSON data file.
 * The expected verse counts and the few unusual endings are written down here, and the helpers use
 * them to strip a line to its bare verse text, which the form and content tests both examine.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "book/BookText.hpp"

namespace {

// Indexed by chapter number less one; the heading is not counted. The entries add up to 1533.
constexpr std::array<std::size_t, book::chapter_count> verse_counts{
    31, 25, 24, 26, 32, 22, 24, 22, 29, 32, 32, 20, 18, 24, 21, 16, 27, 33, 38, 18, 34, 24, 20, 67, 34,
    35, 46, 22, 35, 43, 55, 32, 20, 31, 29, 43, 36, 30, 23, 23, 57, 38, 34, 34, 28, 34, 31, 22, 33, 26};

bool ends_in_two_blanks(int chapter, std::size_t verse) {
  struct Place {
    int chapter;
    std::size_t verse;
  };
  // These verses end in two blanks before the newline, where the others have one, or none at the
  // very end of the book.
  constexpr std::array<Place, 5> places{{{1, 31}, {9, 17}, {37, 11}, {41, 40}, {41, 57}}};
  for (const auto& place : places) {
    if (place.chapter == chapter && place.verse == verse) {
      return true;
    }
  }
  return false;
}

std::string_view expected_ending(int chapter, std::size_t verse) {
  if (chapter == book::chapter_count && verse == verse_counts.back()) {
    return "\n";
  }
  return ends_in_two_blanks(chapter, verse) ? "  \n" : " \n";
}

std::string verse_prefix(std::size_t verse) { return std::to_string(verse) + " "; }

// The verse text between "n " and the line ending.
std::string_view verse_body(std::string_view line, std::size_t verse, std::string_view ending) {
  // The line must be at least as long as prefix and ending together, as cutting more than a view
  // holds is undefined. For verse 12 the prefix "12 " takes three characters.
  line.remove_prefix(verse_prefix(verse).size());
  line.remove_suffix(ending.size());
  return line;
}

std::string where(int chapter, std::size_t verse) { return std::to_string(chapter) + ":" + std::to_string(verse); }

TEST(BookText, ChaptersHaveTheVerseCountsOfGenesis) {
  std::size_t verses = 0;
  for (int chapter = 1; chapter <= book::chapter_count; ++chapter) {
    const auto text = book::chapter_text(chapter);
    EXPECT_EQ(text.size(), verse_counts[static_cast<std::size_t>(chapter - 1)] + 1) << "chapter " << chapter;
    verses += text.size() - 1;
  }
  EXPECT_EQ(verses, 1533U);
}

TEST(BookText, EachChapterOpensWithItsHeading) {
  EXPECT_EQ(book::chapter_text(1)[0], "Gênesis 1\n");
  EXPECT_EQ(book::chapter_text(50)[0], "Gênesis 50\n");
  for (int chapter = 1; chapter <= book::chapter_count; ++chapter) {
    EXPECT_EQ(book::chapter_text(chapter)[0], "Gênesis " + std::to_string(chapter) + "\n");
  }
}

TEST(BookText, VersesAreNumberedAndEndByTheLineRule) {
  int two_blank_endings = 0;
  for (int chapter = 1; chapter <= book::chapter_count; ++chapter) {
    const auto text = book::chapter_text(chapter);
    for (std::size_t verse = 1; verse < text.size(); ++verse) {
      const std::string_view line = text[verse];
      const auto ending = expected_ending(chapter, verse);
      ASSERT_TRUE(line.starts_with(verse_prefix(verse))) << where(chapter, verse) << ": " << line;
      // These checks stop the test at once, because the cut in verse_body relies on both the
      // number and the ending being there.
      ASSERT_TRUE(line.ends_with(ending)) << where(chapter, verse) << ": " << line;
      const auto body = verse_body(line, verse, ending);
      ASSERT_FALSE(body.empty()) << where(chapter, verse);
      EXPECT_NE(body.front(), ' ') << where(chapter, verse);
      // A line ending in two blanks also passes the check for one blank; the blank left at the end
      // of the body is what gives it away.
      EXPECT_NE(body.back(), ' ') << where(chapter, verse) << " has more blanks than its ending";
      EXPECT_EQ(body.find_first_of("\t\n\r"), std::string_view::npos) << where(chapter, verse);
      two_blank_endings += ending == "  \n" ? 1 : 0;
    }
  }
  // Shows that every listed place was reached, so a wrong chapter or verse in the list cannot go
  // unnoticed.
  EXPECT_EQ(two_blank_endings, 5);
  EXPECT_TRUE(book::chapter_text(50).back().ends_with("Egito.\n"));
}

// Byte for byte against the data the build read, diacritics included.
TEST(BookText, VerseTextsAreTheDataTextsWithoutTrailingBlanks) {
  // Binary mode keeps the bytes as they are, with no translation of line endings on any platform.
  std::ifstream in(GENESIS_TEST_BOOK_JSON, std::ios::binary);
  ASSERT_TRUE(in) << GENESIS_TEST_BOOK_JSON;
  const auto data = nlohmann::json::parse(in);
  for (int chapter = 1; chapter <= book::chapter_count; ++chapter) {
    const auto text = book::chapter_text(chapter);
    const auto& verses = data["chapters"][static_cast<std::size_t>(chapter - 1)]["verses"];
    for (std::size_t verse = 1; verse < text.size(); ++verse) {
      std::string expected = verses[verse - 1]["text"].get<std::string>();
      // If the text were all blanks, the search would give npos, and npos + 1 wraps to 0, so
      // everything would be erased.
      expected.erase(expected.find_last_not_of(" \t\r\n") + 1);
      EXPECT_EQ(verse_body(text[verse], verse, expected_ending(chapter, verse)), expected) << where(chapter, verse);
    }
  }
}

TEST(BookText, RejectsChapterNumbersOutsideTheBook) {
  // Covers both sides of the valid range 1 to 50; the message has to name the number refused.
  for (const int number : {0, -1, 51}) {
    try {
      book::chapter_text(number);
      ADD_FAILURE() << "chapter " << number << " was accepted";
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find(std::to_string(number)), std::string::npos) << error.what();
    }
  }
}

TEST(BookText, CreditsTheTranslation) { EXPECT_EQ(book::translation_credit(), "Bíblia Livre (BLIVRE)"); }

}  // namespace
