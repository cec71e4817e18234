// The book's search index against the data file itself: how many verses a query finds, read
// straight from the file with a folding of its own; the order and counts of whole words, word
// starts and inner matches, and the accents a query asks for, on the book and on a small one;
// marks on the original text; and queries that are damaged or odd.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/search/SearchIndex.hpp"

namespace {

using search::SearchIndex;

// Lower case without accents, the way a reader types: a table of the letters the book uses.
std::string plain(std::string text) {
  // Capitals with an accent map straight to bare small letters, because the lowering further down
  // changes only A to Z. An accented letter missing from this table keeps its bytes in the folded
  // text.
  static const std::array<std::pair<std::string_view, std::string_view>, 30> accents{{
      {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ã", "a"}, {"é", "e"}, {"ê", "e"}, {"í", "i"}, {"ó", "o"},
      {"ô", "o"}, {"õ", "o"}, {"ú", "u"}, {"ü", "u"}, {"ç", "c"}, {"Á", "a"}, {"À", "a"}, {"Â", "a"},
      {"Ã", "a"}, {"É", "e"}, {"Ê", "e"}, {"Í", "i"}, {"Ó", "o"}, {"Ô", "o"}, {"Õ", "o"}, {"Ú", "u"},
      {"Ç", "c"}, {"è", "e"}, {"ì", "i"}, {"ò", "o"}, {"ù", "u"}, {"ï", "i"},
  }};
  for (const auto& [accented, bare] : accents) {
    // Each search resumes where the last replacement was made. That ends, because the bare letter
    // put there is one byte and cannot match a longer accented key: "Abraão" becomes "Abraao", and
    // the next search runs on from the new "a".
    for (std::size_t at = text.find(accented); at != std::string::npos; at = text.find(accented, at)) {
      text.replace(at, accented.size(), bare);
    }
  }
  std::string out;
  for (const char c : text) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const bool blank = lower == ' ' || lower == '\t' || lower == '\n';
    // A blank is dropped at the start and after another blank, so runs shrink to one: "  senhor
    // deus " folds to "senhor deus" once the loop below has cut the last blank.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : lower;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

const std::vector<std::string>& data_verses() {
  // The file is read and folded on the first call only; later calls, from whichever test, share
  // the same list.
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

// Counts verses, not places: a verse holding the query three times adds one, which is how the
// index's total is meant to count.
std::size_t count_in_data(const std::string& query) {
  const std::string wanted = plain(query);
  // An empty string is found at position 0 of every verse, so without this line the empty query
  // would count the whole book instead of nothing.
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

// The count from the file folds the query too, while the index holds a query to the accents typed
// in it. An accented query therefore fits this list only if the book has no bare spelling of it;
// "Abraão" does, "fé" would not.
TEST_P(QueryCount, FindsAsManyVersesAsTheDataFileHolds) {
  const CountCase& c = GetParam();
  const SearchIndex::Results found = SearchIndex::book().find(c.query, 200);
  EXPECT_EQ(found.total, count_in_data(c.query));
  // The limit cuts the list of hits but not the total, so a query found in more than 200 verses
  // still reports them all.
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
  // A total above the limit of 200 shows that counting goes on after the list is full.
  EXPECT_GT(SearchIndex::book().find("e", 200).total, 200U);
}

// The groups in order, whole words, word starts, then inner matches, each in book order; the
// group of a verse read from its text as a reader would.
TEST(SearchIndex, ListsWholeWordsThenWordStartsThenInnerMatchesEachInBookOrder) {
  // The limit lies above the 1533 verses of the book, so no hit is cut off and the groups counted
  // from the list can be compared with the index's own counts.
  const SearchIndex::Results found = SearchIndex::book().find("mar", 2000);
  ASSERT_EQ(found.hits.size(), found.total);
  const auto group_of = [](const SearchIndex::Hit& hit) {
    const std::string text = plain(std::string(hit.verse->text));
    // Any byte from 0x80 up counts as part of a letter, because plain() leaves characters outside
    // its table as they are. A position past the end is no letter, so a match that closes the
    // verse can still be a whole word.
    const auto letter = [&text](std::size_t at) {
      return at < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[at])) != 0 || static_cast<unsigned char>(text[at]) >= 0x80U);
    };
    // 0 is a whole word, 1 a word start, 2 an inner match, and the best place decides for the
    // verse. In "amar o mar" the first match follows a letter and is skipped, the second stands
    // alone, so the verse is in group 0.
    int best = 2;
    for (std::size_t at = text.find("mar"); at != std::string::npos; at = text.find("mar", at + 1)) {
      if (at > 0 && letter(at - 1)) continue;
      best = std::min(best, letter(at + 3) ? 1 : 0);
    }
    return best;
  };
  std::array<std::size_t, 3> counted{};
  // Chapter 0, verse 0 sorts before every real verse, so the first hit passes. The comparison goes
  // by group, then chapter, then verse, and being strict it also catches a verse listed twice.
  std::pair<int, std::pair<int, int>> last{0, {0, 0}};
  for (const SearchIndex::Hit& hit : found.hits) {
    const std::pair<int, std::pair<int, int>> here{group_of(hit), {hit.verse->chapter, hit.verse->verse}};
    EXPECT_LT(last, here) << search::reference(*hit.verse);
    last = here;
    ++counted.at(static_cast<std::size_t>(here.first));
  }
  EXPECT_EQ(counted, (std::array<std::size_t, 3>{found.whole_words, found.word_starts, found.inside_words}));
  EXPECT_GT(found.whole_words, 0U);
  EXPECT_GT(found.word_starts, 0U);
  EXPECT_GT(found.inside_words, 0U);
}

// A small book where each verse holds "fé" or "fe" one way: how each query counts and orders them.
struct KindCase {
  const char* query;
  std::size_t whole_words;
  std::size_t word_starts;
  std::size_t inside_words;
  std::vector<int> verses;  // in the order listed
};

TEST(SearchIndex, RanksAndCountsByKindWithAccentsAskedForOnlyWhereTyped) {
  // The heading takes index 0, so each verse's number is its index. Verse 8 writes its accent as a
  // separate combining mark after the "e", which must count as the same letter as "é".
  const std::vector<std::string_view> chapter{"Teste 1",
                                              "1 A fé de Abraão.\n",
                                              "2 Ele fez o feito.\n",
                                              "3 O café esfriou.\n",
                                              "4 FÉ e obras.\n",
                                              "5 Sem fe nenhuma.\n",
                                              "6 Abraao, sem til.\n",
                                              "7 Féretro.\n",
                                              "8 A fe\xCC\x81 escrita.\n"};
  const std::vector<std::span<const std::string_view>> chapters{chapter};
  const SearchIndex index(chapters);
  // For "fé", verses 1, 4 and 8 hold the whole word, 7 starts a word with it and 3 ends one. The
  // bare "fe" adds verse 5 as a whole word and verse 2, which counts once although both "fez" and
  // "feito" match.
  const KindCase cases[] = {
      {"fé", 3, 1, 1, {1, 4, 8, 7, 3}},
      {"FÉ", 3, 1, 1, {1, 4, 8, 7, 3}},
      {"fe\xCC\x81", 3, 1, 1, {1, 4, 8, 7, 3}},
      {"fe", 4, 2, 1, {1, 4, 5, 8, 2, 7, 3}},
      {"abraao", 2, 0, 0, {1, 6}},
      {"Abraão", 1, 0, 0, {1}},
      {"ão", 0, 0, 1, {1}},
      {"ã", 0, 0, 1, {1}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.query);
    const SearchIndex::Results found = index.find(c.query, 200);
    EXPECT_EQ(found.whole_words, c.whole_words);
    EXPECT_EQ(found.word_starts, c.word_starts);
    EXPECT_EQ(found.inside_words, c.inside_words);
    EXPECT_EQ(found.total, c.whole_words + c.word_starts + c.inside_words);
    std::vector<int> verses;
    for (const SearchIndex::Hit& hit : found.hits) verses.push_back(hit.verse->verse);
    EXPECT_EQ(verses, c.verses);
  }
  // With room for two, the list stops after verses 1 and 4, while the total stays at 4 + 2 + 1 =
  // 7.
  const SearchIndex::Results first_two = index.find("fe", 2);
  EXPECT_EQ(first_two.total, 7U);
  ASSERT_EQ(first_two.hits.size(), 2U);
  EXPECT_EQ(first_two.hits.back().verse->verse, 4);
}

// "fé" used to find 160 verses, "fez" and "feito" among them; the book holds it only inside "Jafé".
TEST(SearchIndex, FindsTheAccentedLettersInTheBookAndNotTheBareOnesAroundThem) {
  const SearchIndex::Results found = SearchIndex::book().find("fé", 2000);
  ASSERT_GT(found.total, 0U);
  EXPECT_EQ(found.total, found.inside_words);
  EXPECT_LT(found.total, SearchIndex::book().find("fe", 2000).total);
  for (const SearchIndex::Hit& hit : found.hits) {
    // Without this check a hit with no marks would pass, since the loop below would have nothing
    // to compare.
    ASSERT_FALSE(hit.marks.empty());
    for (const auto& [begin, end] : hit.marks) {
      // Marks are byte offsets into the original text, the end not included; "fé" spans three
      // bytes, as "é" takes two.
      EXPECT_EQ(hit.verse->text.substr(begin, end - begin), "fé") << search::reference(*hit.verse);
    }
  }
}

TEST(SearchIndex, MarksEveryPlaceOfTheQueryInTheTextAsItReads) {
  const SearchIndex::Results found = SearchIndex::book().find("abraao", 1);
  ASSERT_EQ(found.hits.size(), 1U);
  const SearchIndex::Hit& hit = found.hits.front();
  ASSERT_FALSE(hit.marks.empty());
  // The query has six bytes and the word in the verse seven, so offsets taken from a folded copy
  // would cut the word in the wrong place.
  for (const auto& [begin, end] : hit.marks) EXPECT_EQ(hit.verse->text.substr(begin, end - begin), "Abraão");
}

struct OddCase {
  const char* name;
  std::string query;
  std::string same_as;  // "": finds nothing
};

class OddQuery : public ::testing::TestWithParam<OddCase> {};

// A query with a counterpart is compared by its total alone; one without must give neither a count
// nor hits, and none of them may throw.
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

// The query with a NUL is built with its length, since a plain literal would end at the NUL and
// search for "a". The overlong pair would pass for a letter in a decoder that does not reject such
// forms.
INSTANTIATE_TEST_SUITE_P(
    Queries, OddQuery,
    ::testing::Values(OddCase{"combining_tilde", "abraa\xCC\x83o", "abraao"}, OddCase{"emoji", "\xF0\x9F\x98\x80", ""},
                      OddCase{"invalid_utf8", "\xFF\xFE", ""}, OddCase{"invalid_inside_a_word", "Abra\xC3o", ""},
                      OddCase{"cut_sequence_at_the_end", "Abra\xC3", ""}, OddCase{"overlong_encoding", "\xC1\x81", ""},
                      OddCase{"blanks_only", " \t ", ""}, OddCase{"nul_bytes", std::string("a\0b", 3), ""},
                      OddCase{"very_long", std::string(100000, 'z'), ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SearchIndex, NamesAVerseByBookChapterAndVerse) {
  // The phrase is typed without accents or capitals and must still lead to the opening verse,
  // whose reference uses the short name of the book.
  const SearchIndex::Results found = SearchIndex::book().find("no principio criou deus", 1);
  ASSERT_EQ(found.hits.size(), 1U);
  EXPECT_EQ(search::reference(*found.hits.front().verse), "Gn 1:1");
}

}  // namespace
