#pragma once
// The whole book, folded once for searching. A query is folded the same way and looked for in
// every verse, capitals aside; a letter typed with an accent finds only that accent, one typed
// without finds any. Verses where it is a whole word come first, then verses where it starts a
// word, then verses where it only appears inside one, each group in book order and counted.
// Every place a shown verse holds the query is marked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/search/FoldedText.hpp"

namespace search {

class SearchIndex {
 public:
  struct Verse {
    std::int32_t chapter;   // 1 to 50
    std::int32_t verse;     // 1 or more
    std::string_view text;  // the verse as it reads, without its number and line end
    FoldedText folded;
  };
  // Byte ranges of Verse::text.
  using Marks = std::vector<std::pair<std::size_t, std::size_t>>;
  // How a verse holds the query at its best place, best first.
  enum class Kind { whole_word, word_start, inside_word };
  struct Hit {
    const Verse* verse;
    Kind kind;
    Marks marks;
  };
  struct Results {
    std::size_t total = 0;  // verses holding the query
    std::size_t whole_words = 0;
    std::size_t word_starts = 0;
    std::size_t inside_words = 0;
    std::vector<Hit> hits;  // the first of them, at most the limit asked for
  };

  // One list of strings a chapter, heading first, each verse string "N text\n".
  explicit SearchIndex(std::span<const std::span<const std::string_view>> chapters);
  // The index of the book the program embeds, built on first use.
  static const SearchIndex& book();

  [[nodiscard]] std::size_t size() const { return verses_.size(); }
  // A query that folds to nothing (empty, blanks only) finds nothing.
  [[nodiscard]] Results find(std::string_view query, std::size_t limit) const;
  // Every place where a folded text holds the query, as find marks it in a verse.
  [[nodiscard]] static Marks marks(std::string_view query, const FoldedText& text);

 private:
  // For each verse, the pairs of neighbouring bytes its folded text holds, a bit for each of their
  // hashes: a verse that lacks a pair of the query cannot hold it, and is passed over without a
  // look. Made at the first query of two bytes or more, so that a start does not wait for them.
  using BytePairs = std::array<std::uint64_t, 4>;
  [[nodiscard]] const std::vector<BytePairs>& pairs() const;

  std::vector<Verse> verses_;
  mutable std::once_flag pairs_made_;
  mutable std::vector<BytePairs> pairs_;
};

// "Gn 24:3".
std::string reference(const SearchIndex::Verse& verse);

}  // namespace search
