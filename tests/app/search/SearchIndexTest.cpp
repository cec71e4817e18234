// The book's search index against the data file itself: how many verses a query finds, read
// straight from the file with a folding of its own; the order of word starts before inner
// matches; marks on the original text; and queries that are damaged or odd.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/search/SearchIndex.hpp"

namespace {

using search::SearchIndex;

// Lower case without accents, the way a reader types: a table of the letters the book uses.
std::string plain(std::string text) {
  static const std::array<std::pair<std::string_view, std::string_view>, 30> accents{{
      {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ã", "a"}, {"é", "e"}, {"ê", "e"}, {"í", "i"}, {"ó", "o"},
      {"ô", "o"}, {"õ", "o"}, {"ú", "u"}, {"ü", "u"}, {"ç", "c"}, {"Á", "a"}, {"À", "a"}, {"Â", "a"},
      {"Ã", "a"}, {"É", "e"}, {"Ê", "e"}, {"Í", "i"}, {"Ó", "o"}, {"Ô", "o"}, {"Õ", "o"}, {"Ú", "u"},
      {"Ç", "c"}, {"è", "e"}, {"ì", "i"}, {"ò", "o"}, {"ù", "u"}, {"ï", "i"},
  }};
  for (const auto& [accented, bare] : accents) {
    for (std::size_t at = text.find(accented); at != std::string::npos; at = text.find(accented, at)) {
      text.replace(at, accented.size(), bare);
    }
  }
  std::string out;
  for (const char c : text) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const bool blank = lower == ' ' || lower == '\t' || lower == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : lower;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

const std::vector<std::string>& data_verses() {
  static const std::vector<std::string> verses = [] {
    std::ifstream in(GENESIS_TEST_BOOK_JSON);
    const nlohmann::json book = nlohmann::json::parse(in);
    std::vector<std::string> all;
    for (const auto& chapter : book["chapters"]) {
      for (const auto& verse : chapter["verses"]) all.push_back(plain(verse["text"].get<std::string>()));
    }
    return all;
  }();
  return verses;
}

std::size_t count_in_data(const std::string& query) {
  const std::string wanted = plain(query);
  if (wanted.empty()) return 0;
  std::size_t count = 0;
  for (const std::string& verse : data_verses()) count += verse.find(wanted) != std::string::npos ? 1U : 0U;
  return count;
}

TEST(SearchIndex, HoldsEveryVerseOfTheBook) { EXPECT_EQ(SearchIndex::book().size(), 1533U); }

struct CountCase {
  const char* name;
  std::string query;
};

class QueryCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(QueryCount, FindsAsManyVersesAsTheDataFileHolds) {
  const CountCase& c = GetParam();
  const SearchIndex::Results found = SearchIndex::book().find(c.query, 200);
  EXPECT_EQ(found.total, count_in_data(c.query));
  EXPECT_EQ(found.hits.size(), std::min(found.total, std::size_t{200}));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryCount,
    ::testing::Values(CountCase{"without_accents", "abraao"}, CountCase{"capitals", "SENHOR"},
                      CountCase{"short_word", "luz"}, CountCase{"one_letter", "x"},
                      CountCase{"accents_typed", "Abraão"}, CountCase{"cedilla_left_out", "coracao"},
                      CountCase{"capital_accent_left_out", "eden"}, CountCase{"circumflex_left_out", "folego"},
                      CountCase{"phrase_with_extra_blanks", "  senhor   deus "}, CountCase{"empty", ""},
                      CountCase{"two_hundred_letters", std::string(200, 'a')}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SearchIndex, CountsAMatchingVerseOnceAndFindsSomethingForCommonWords) {
  EXPECT_GT(SearchIndex::book().find("abraao", 200).total, 100U);
  EXPECT_GT(SearchIndex::book().find("e", 200).total, 200U);
}

// Within each group book order; no word start after the first inner match.
TEST(SearchIndex, ListsWordStartsBeforeMatchesInsideWordsEachInBookOrder) {
  const SearchIndex::Results found = SearchIndex::book().find("ra", 2000);
  ASSERT_EQ(found.hits.size(), found.total);
  const auto starts_word = [](const SearchIndex::Hit& hit) {
    const std::string text = plain(std::string(hit.verse->text));
    for (std::size_t at = text.find("ra"); at != std::string::npos; at = text.find("ra", at + 1)) {
      if (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) return true;
    }
    return false;
  };
  bool inside_seen = false;
  std::pair<int, int> last{0, 0};
  for (const SearchIndex::Hit& hit : found.hits) {
    const bool start = starts_word(hit);
    if (!start && !inside_seen) {
      inside_seen = true;
      last = {0, 0};
    }
    ASSERT_FALSE(start && inside_seen) << search::reference(*hit.verse);
    const std::pair<int, int> here{hit.verse->chapter, hit.verse->verse};
    EXPECT_LT(last, here);
    last = here;
  }
  EXPECT_TRUE(inside_seen);
}

TEST(SearchIndex, MarksEveryPlaceOfTheQueryInTheTextAsItReads) {
  const SearchIndex::Results found = SearchIndex::book().find("abraao", 1);
  ASSERT_EQ(found.hits.size(), 1U);
  const SearchIndex::Hit& hit = found.hits.front();
  ASSERT_FALSE(hit.marks.empty());
  for (const auto& [begin, end] : hit.marks) EXPECT_EQ(hit.verse->text.substr(begin, end - begin), "Abraão");
}

struct OddCase {
  const char* name;
  std::string query;
  std::string same_as;  // "": finds nothing
};

class OddQuery : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddQuery, IsSearchedOrFindsNothing) {
  const OddCase& c = GetParam();
  const SearchIndex::Results found = SearchIndex::book().find(c.query, 200);
  if (c.same_as.empty()) {
    EXPECT_EQ(found.total, 0U);
    EXPECT_TRUE(found.hits.empty());
  } else {
    EXPECT_EQ(found.total, SearchIndex::book().find(c.same_as, 200).total);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Queries, OddQuery,
    ::testing::Values(OddCase{"combining_tilde", "abraa\xCC\x83o", "abraao"}, OddCase{"emoji", "\xF0\x9F\x98\x80", ""},
                      OddCase{"invalid_utf8", "\xFF\xFE", ""}, OddCase{"invalid_inside_a_word", "Abra\xC3o", ""},
                      OddCase{"cut_sequence_at_the_end", "Abra\xC3", ""}, OddCase{"overlong_encoding", "\xC1\x81", ""},
                      OddCase{"blanks_only", " \t ", ""}, OddCase{"nul_bytes", std::string("a\0b", 3), ""},
                      OddCase{"very_long", std::string(100000, 'z'), ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SearchIndex, NamesAVerseByBookChapterAndVerse) {
  const SearchIndex::Results found = SearchIndex::book().find("no principio criou deus", 1);
  ASSERT_EQ(found.hits.size(), 1U);
  EXPECT_EQ(search::reference(*found.hits.front().verse), "Gn 1:1");
}

}  // namespace
