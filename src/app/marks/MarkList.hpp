#pragma once
// The lines of the list of marks: one a highlighted or annotated verse, in book order, each its
// reference and the first words of the verse, and the first line of its note when it has one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/reader/MarkStore.hpp"

namespace marks {

struct MarkLine {
  std::int32_t chapter;
  std::int32_t verse;
  std::optional<std::int32_t> colour;
  std::string verse_words;  // "Gn 3:5  Mas sabe Deus que no dia…"
  std::string note_line;    // the note's first line, shortened; empty without a note
};

class MarkList {
 public:
  static constexpr std::size_t words_shown = 9;
  static constexpr std::size_t note_characters_shown = 44;

  // The marks of verses the book has; a mark of a verse it lacks (a file written by hand) is
  // passed over.
  static std::vector<MarkLine> lines(const std::map<reader::MarkStore::Verse, reader::MarkStore::Mark>& marks);
  // The first `count` words of a verse's text, with an ellipsis when there were more.
  static std::string first_words(std::string_view text, std::size_t count);
  // The first line of a note that holds a word, cut to `count` characters with an ellipsis when it was longer.
  static std::string first_line(std::string_view note, std::size_t count);
};

}  // namespace marks
