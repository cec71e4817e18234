#pragma once
// A text made comparable for searching: letters in lower case, the accents of Latin letters
// taken off ("Abraão" reads "abraao"), combining marks dropped, every run of white space one
// blank. Each folded byte remembers where its character starts in the original text, so a
// match in the folded text can be marked in the original, and which accented letter it came
// from (a letter and a combining mark count as the accented letter they make), so that a query
// typed with accents can ask for them.
//
// Bytes that are not well-formed UTF-8 fold to U+FFFD, which no book text holds: a damaged
// query finds nothing instead of matching by accident.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace search {

class FoldedText {
 public:
  static FoldedText fold(std::string_view original);

  [[nodiscard]] const std::string& text() const { return folded_; }
  // The original byte range of the folded bytes [begin, end).
  [[nodiscard]] std::size_t original_begin(std::size_t folded_begin) const;
  [[nodiscard]] std::size_t original_end(std::size_t folded_end) const;
  // A match may start here: the first byte, or one after a character that is no letter or digit.
  [[nodiscard]] bool word_start(std::size_t folded_at) const;
  // A match ending just before here ends a word: the end, or a character that is no letter or digit.
  [[nodiscard]] bool word_end(std::size_t folded_at) const;
  // Whether the bytes from `at` hold the accents of the query's bytes [begin, begin + count): a
  // letter typed with an accent asks for that accent, one typed without takes any.
  [[nodiscard]] bool has_accents_of(std::size_t at, const FoldedText& query, std::size_t begin,
                                    std::size_t count) const;

 private:
  void append(std::string_view bytes, std::size_t original_at, std::size_t original_end, std::uint8_t accent = 0);

  std::string folded_;
  // For each folded byte, the original offset of its character; one more entry for the end.
  std::vector<std::uint32_t> origin_;
  std::vector<std::uint32_t> origin_end_;
  // For each folded byte, the lower-case Latin-1 letter it came from when that letter has an
  // accent (or is one such as "ß"), no_accent when it was written bare, other_accent when its
  // accent makes no Latin-1 letter.
  std::vector<std::uint8_t> accent_;
};

}  // namespace search
