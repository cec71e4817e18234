/*
 * Turns stored marks into display lines by finding each marked verse in a book built in memory,
 * then shortening its words and its note. `lines` walks the map in key order and keeps that order,
 * leaving out a mark whose verse `verse_text` cannot find. The shortening works on views and
 * returns new strings, so a line keeps no tie to the store or the book.
 */
#include "app/marks/MarkList.hpp"

#include <algorithm>

#include "book/Book.hpp"
#include "player/NumberText.hpp"

namespace marks {
namespace {

constexpr const char* ellipsis = "\u2026";

// The book is built on the first call and shared by later ones.
const book::Book& the_book() {
  static const book::Book built = [] {
    book::Book book;
    book.build();
    return book;
  }();
  return built;
}

// A verse of the book reads "N text\n"; its text alone, or nothing when the book lacks it.
std::optional<std::string_view> verse_text(std::int32_t chapter, std::int32_t verse) {
  if (chapter < 1 || chapter > static_cast<std::int32_t>(the_book().quantlist().size()) || verse < 1) {
    return std::nullopt;
  }
  const book::ChapterList& verses = the_book().comp(chapter);
  // Entry 0 is never given out, as verses count from 1: a list of 32 entries answers verses 1 to
  // 31.
  if (static_cast<std::size_t>(verse) >= verses.size()) return std::nullopt;
  std::string_view text = verses[static_cast<std::size_t>(verse)];
  const std::size_t blank = text.find(' ');
  if (blank != std::string_view::npos) text.remove_prefix(blank + 1);
  return text;
}

bool blank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::vector<MarkLine> MarkList::lines(const std::map<reader::MarkStore::Verse, reader::MarkStore::Mark>& marks) {
  std::vector<MarkLine> found;
  found.reserve(marks.size());
  for (const auto& [place, mark] : marks) {
    const std::optional<std::string_view> text = verse_text(place.first, place.second);
    if (!text) continue;
    const std::string reference =
        "Gn " + player::number_text(place.first) + ":" + player::number_text(place.second) + "  ";
    found.push_back({place.first, place.second, mark.colour, reference + first_words(*text, words_shown),
                     first_line(mark.note, note_characters_shown)});
  }
  return found;
}

std::string MarkList::first_words(std::string_view text, std::size_t count) {
  std::string words;
  std::size_t at = 0;
  for (std::size_t taken = 0; taken < count; ++taken) {
    while (at < text.size() && blank(text[at])) ++at;
    if (at == text.size()) return words;
    const std::size_t end = std::min(text.size(), text.find_first_of(" \n\r\t", at));
    if (!words.empty()) words += ' ';
    words.append(text.substr(at, end - at));
    at = end;
  }
  while (at < text.size() && blank(text[at])) ++at;
  // Only blanks were left, so nothing was cut and no ellipsis is due.
  if (at == text.size()) return words;
  // "sete,…" reads as a stutter; the ellipsis stands for the pause too.
  while (!words.empty() && std::string_view(",;:.").find(words.back()) != std::string_view::npos) words.pop_back();
  return words + ellipsis;
}

// Blank lines and blanks before the first word do not count.
std::string MarkList::first_line(std::string_view note, std::size_t count) {
  while (!note.empty() && blank(note.front())) note.remove_prefix(1);
  const std::size_t line_end = note.find('\n');
  // Text further down earns the ellipsis even when the first line fits: "Paz\n\nluz" gives "Paz…",
  // while "Paz\n" stays "Paz".
  const bool more_lines =
      line_end != std::string_view::npos && note.find_first_not_of(" \n\r\t", line_end) != std::string_view::npos;
  std::string_view line = note.substr(0, line_end);
  while (!line.empty() && (blank(line.back()))) line.remove_suffix(1);
  // A character starts at every byte that does not continue a UTF-8 sequence.
  std::size_t seen = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if ((static_cast<unsigned char>(line[at]) & 0xC0U) == 0x80U) continue;
    // The cut falls on the first byte of the character after the last one kept, so no sequence is
    // split: "ação" with a count of 3 is cut at byte 5 and gives "açã…".
    if (seen == count) {
      std::string_view cut = line.substr(0, at);
      while (!cut.empty() && blank(cut.back())) cut.remove_suffix(1);
      return std::string(cut) + ellipsis;
    }
    ++seen;
  }
  return std::string(line) + (more_lines ? ellipsis : "");
}

}  // namespace marks
