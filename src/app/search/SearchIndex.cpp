/*
 * Answers queries by scanning the folded verses in book order, with a cheap byte-pair filter in
 * front of the real comparison. A query is folded the same way as the verses, then each verse that
 * passes the filter is classed by its best match. The hits are collected by kind and joined into
 * one limited list, and only those listed get their marks worked out. The verses are fixed at
 * construction, while the filter's table is built at the first query that needs it.
 */
#include "app/search/SearchIndex.hpp"

#include <array>
#include <optional>

#include "book/BookText.hpp"

namespace search {
namespace {

// The verse string without its number, the blank after it and its line end.
std::string_view verse_body(std::string_view line) {
  const std::size_t blank = line.find(' ');
  // "12 E disse" gives "E disse"; a line without a blank is kept whole.
  std::string_view body = blank == std::string_view::npos ? line : line.substr(blank + 1);
  while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.remove_suffix(1);
  return body;
}

// Sets one of 256 bits for each pair of neighbouring bytes. For "de" the hash is (100 * 31 + 101)
// & 255 = 129, so bit 1 of word 2 is set.
std::array<std::uint64_t, 4> pairs_of(std::string_view folded) {
  std::array<std::uint64_t, 4> pairs{};
  std::uint32_t before = 0;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(folded[i]));
    if (i > 0) {
      const std::uint32_t hash = (before * 31U + byte) & 255U;
      pairs[hash >> 6U] |= std::uint64_t{1} << (hash & 63U);
    }
    before = byte;
  }
  return pairs;
}

// Each pair of a query is also a pair of any verse containing it, so a missing bit rules the verse
// out. Different pairs can share a bit, so a pass still needs the full comparison.
bool holds_pairs(const std::array<std::uint64_t, 4>& verse, const std::array<std::uint64_t, 4>& query) {
  bool holds = true;
  for (std::size_t i = 0; i < verse.size(); ++i) holds = holds && (verse[i] & query[i]) == query[i];
  return holds;
}

// The query folded, and where its folded text starts and ends without the blanks around it.
struct Query {
  explicit Query(std::string_view typed) : folded(FoldedText::fold(typed)) {
    const std::string& text = folded.text();
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    begin = first;
    wanted = std::string_view(text).substr(first, text.find_last_not_of(' ') + 1 - first);
  }
  FoldedText folded;
  std::size_t begin = 0;
  // Points into `folded` of this same object, so a Query must stay where it was built; a copy
  // would look into the other one's text. It is empty for a query of blanks only.
  std::string_view wanted;
};

// Each place of the query in the verse, accents agreeing, from `from` on.
std::size_t next_place(const FoldedText& text, const Query& query, std::size_t from) {
  for (std::size_t at = text.text().find(query.wanted, from); at != std::string::npos;
       at = text.text().find(query.wanted, at + 1)) {
    if (text.has_accents_of(at, query.folded, query.begin, query.wanted.size())) return at;
  }
  return std::string::npos;
}

// Looks at every place until a whole word settles it. For "mar" in "amargo marido", the first
// place gives inside_word and the second raises it to word_start; an inside match later on never
// lowers it.
std::optional<SearchIndex::Kind> best_kind(const FoldedText& text, const Query& query) {
  std::optional<SearchIndex::Kind> best;
  for (std::size_t at = next_place(text, query, 0); at != std::string::npos; at = next_place(text, query, at + 1)) {
    if (!text.word_start(at)) {
      best = best.value_or(SearchIndex::Kind::inside_word);
      continue;
    }
    if (text.word_end(at + query.wanted.size())) return SearchIndex::Kind::whole_word;
    best = SearchIndex::Kind::word_start;
  }
  return best;
}

std::size_t& count_of(SearchIndex::Results& results, SearchIndex::Kind kind) {
  switch (kind) {
    case SearchIndex::Kind::whole_word:
      return results.whole_words;
    case SearchIndex::Kind::word_start:
      return results.word_starts;
    case SearchIndex::Kind::inside_word:
      break;
  }
  return results.inside_words;
}

SearchIndex::Marks marks_of(const FoldedText& text, const Query& query) {
  SearchIndex::Marks marks;
  // Steps over the whole match, so marks never overlap: "aa" in "aaaa" gives two, not three. The
  // query must not be empty, or `at` would never advance.
  for (std::size_t at = next_place(text, query, 0); at != std::string::npos;
       at = next_place(text, query, at + query.wanted.size())) {
    marks.emplace_back(text.original_begin(at), text.original_end(at + query.wanted.size()));
  }
  return marks;
}

}  // namespace

SearchIndex::SearchIndex(std::span<const std::span<const std::string_view>> chapters) {
  std::int32_t chapter = 0;
  for (const std::span<const std::string_view> lines : chapters) {
    ++chapter;
    // The position of a line in its chapter is its verse number, so entry 0 is passed over.
    for (std::size_t number = 1; number < lines.size(); ++number) {
      const std::string_view body = verse_body(lines[number]);
      verses_.push_back({chapter, static_cast<std::int32_t>(number), body, FoldedText::fold(body)});
    }
  }
}

const SearchIndex& SearchIndex::book() {
  // Built on the first call and shared from then on; the language makes this initialization happen
  // once even with several threads.
  static const SearchIndex index = [] {
    std::array<std::span<const std::string_view>, book::chapter_count> chapters;
    for (int number = 1; number <= book::chapter_count; ++number) {
      chapters[static_cast<std::size_t>(number - 1)] = book::chapter_text(number);
    }
    // Returned without a name so that it is constructed in place: the once_flag inside can be
    // neither copied nor moved.
    return SearchIndex(chapters);
  }();
  return index;
}

SearchIndex::Results SearchIndex::find(std::string_view query, std::size_t limit) const {
  const Query asked(query);
  Results results;
  if (asked.wanted.empty()) return results;
  // One byte makes no pair, and every verse holds the commonest.
  const bool paired = asked.wanted.size() >= 2;
  const BytePairs wanted_pairs = pairs_of(asked.wanted);
  const std::vector<BytePairs>* verse_pairs = paired ? &pairs() : nullptr;
  std::array<std::vector<Hit>, 3> by_kind;
  for (std::size_t i = 0; i < verses_.size(); ++i) {
    // The table has one entry for each verse in the same order, so one index serves both.
    if (verse_pairs != nullptr && !holds_pairs((*verse_pairs)[i], wanted_pairs)) continue;
    const Verse& verse = verses_[i];
    const std::optional<Kind> kind = best_kind(verse.folded, asked);
    if (!kind) continue;
    std::vector<Hit>& group = by_kind.at(static_cast<std::size_t>(*kind));
    // No kind can fill more than `limit` places, so further hits are only counted. With a limit of
    // 100 and 30, 90 and 400 verses by kind, 30, 90 and 100 are kept, 30 + 70 are listed and the
    // total is 520.
    if (group.size() < limit) group.push_back({&verse, *kind, {}});
    ++results.total;
    ++count_of(results, *kind);
  }
  for (std::vector<Hit>& group : by_kind) {
    for (Hit& hit : group) {
      // Leaves only this group; the later ones stop at the same check, so their marks are never
      // computed.
      if (results.hits.size() >= limit) break;
      hit.marks = marks_of(hit.verse->folded, asked);
      results.hits.push_back(std::move(hit));
    }
  }
  return results;
}

const std::vector<SearchIndex::BytePairs>& SearchIndex::pairs() const {
  // find is const and may run on several threads at once; call_once lets one build the table while
  // the others wait for it.
  std::call_once(pairs_made_, [this] {
    pairs_.reserve(verses_.size());
    for (const Verse& verse : verses_) pairs_.push_back(pairs_of(verse.folded.text()));
  });
  return pairs_;
}

// Marks a query in a text of the caller's own, by the same matching as find; the ranges are bytes
// of the original text, not the folded one.
SearchIndex::Marks SearchIndex::marks(std::string_view query, const FoldedText& text) {
  const Query asked(query);
  if (asked.wanted.empty()) return {};
  return marks_of(text, asked);
}

std::string reference(const SearchIndex::Verse& verse) {
  return "Gn " + std::to_string(verse.chapter) + ":" + std::to_string(verse.verse);
}

}  // namespace search
