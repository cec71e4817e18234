#include "app/search/SearchIndex.hpp"

#include <array>

#include "book/BookText.hpp"

namespace search {
namespace {

// The verse string without its number, the blank after it and its line end.
std::string_view verse_body(std::string_view line) {
  const std::size_t blank = line.find(' ');
  std::string_view body = blank == std::string_view::npos ? line : line.substr(blank + 1);
  while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.remove_suffix(1);
  return body;
}

std::string_view trimmed(std::string_view folded) {
  while (!folded.empty() && folded.front() == ' ') folded.remove_prefix(1);
  while (!folded.empty() && folded.back() == ' ') folded.remove_suffix(1);
  return folded;
}

enum class Place { none, inside_word, word_start };

Place place_of(const FoldedText& text, std::string_view query) {
  Place best = Place::none;
  for (std::size_t at = text.text().find(query); at != std::string::npos; at = text.text().find(query, at + 1)) {
    if (text.word_start(at)) return Place::word_start;
    best = Place::inside_word;
  }
  return best;
}

SearchIndex::Marks marks_of(const FoldedText& text, std::string_view query) {
  SearchIndex::Marks marks;
  for (std::size_t at = text.text().find(query); at != std::string::npos;
       at = text.text().find(query, at + query.size())) {
    marks.emplace_back(text.original_begin(at), text.original_end(at + query.size()));
  }
  return marks;
}

}  // namespace

SearchIndex::SearchIndex(std::span<const std::span<const std::string_view>> chapters) {
  std::int32_t chapter = 0;
  for (const std::span<const std::string_view> lines : chapters) {
    ++chapter;
    for (std::size_t number = 1; number < lines.size(); ++number) {
      const std::string_view body = verse_body(lines[number]);
      verses_.push_back({chapter, static_cast<std::int32_t>(number), body, FoldedText::fold(body)});
    }
  }
}

const SearchIndex& SearchIndex::book() {
  static const SearchIndex index = [] {
    std::array<std::span<const std::string_view>, book::chapter_count> chapters;
    for (int number = 1; number <= book::chapter_count; ++number) {
      chapters[static_cast<std::size_t>(number - 1)] = book::chapter_text(number);
    }
    return SearchIndex(chapters);
  }();
  return index;
}

SearchIndex::Results SearchIndex::find(std::string_view query, std::size_t limit) const {
  const FoldedText folded_query = FoldedText::fold(query);
  const std::string_view wanted = trimmed(folded_query.text());
  Results results;
  if (wanted.empty()) return results;
  std::vector<const Verse*> inside;
  for (const Verse& verse : verses_) {
    const Place place = place_of(verse.folded, wanted);
    if (place == Place::none) continue;
    ++results.total;
    if (place == Place::word_start) {
      if (results.hits.size() < limit) results.hits.push_back({&verse, {}});
    } else if (inside.size() < limit) {
      inside.push_back(&verse);
    }
  }
  for (const Verse* verse : inside) {
    if (results.hits.size() >= limit) break;
    results.hits.push_back({verse, {}});
  }
  for (Hit& hit : results.hits) hit.marks = marks_of(hit.verse->folded, wanted);
  return results;
}

std::string reference(const SearchIndex::Verse& verse) {
  return "Gn " + std::to_string(verse.chapter) + ":" + std::to_string(verse.verse);
}

}  // namespace search
