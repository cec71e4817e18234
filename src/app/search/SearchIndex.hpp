#pragma once
// The whole book, folded once for searching. A query is folded the same way and looked for in
// every verse: verses where it starts a word come first, then verses where it only appears
// inside a word, each group in book order. Every place a shown verse holds the query is marked.

#include <cstddef>
#include <cstdint>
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
  struct Hit {
    const Verse* verse;
    Marks marks;
  };
  struct Results {
    std::size_t total = 0;  // verses holding the query
    std::vector<Hit> hits;  // the first of them, at most the limit asked for
  };

  // One list of strings a chapter, heading first, each verse string "N text\n".
  explicit SearchIndex(std::span<const std::span<const std::string_view>> chapters);
  // The index of the book the program embeds, built on first use.
  static const SearchIndex& book();

  [[nodiscard]] std::size_t size() const { return verses_.size(); }
  // A query that folds to nothing (empty, blanks only) finds nothing.
  [[nodiscard]] Results find(std::string_view query, std::size_t limit) const;

 private:
  std::vector<Verse> verses_;
};

// "Gn 24:3".
std::string reference(const SearchIndex::Verse& verse);

}  // namespace search
