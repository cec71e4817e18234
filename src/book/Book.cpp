/*
 * Builds the chapter lists and hands them out by number from 1 or by index from 0. Both members
 * point to the same lists, so comp(3) and chapter(2) give the same one, and build has to replace
 * the two together.
 */
#include "book/Book.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace book {

namespace {

// Callers check the range first: number 0 would wrap to a huge position.
std::size_t position_of(int chapter_number) { return static_cast<std::size_t>(chapter_number - 1); }

std::shared_ptr<ChapterList> build_chapter(int number) {
  const auto text = chapter_text(number);
  auto list = std::make_shared<ChapterList>();
  list->reserve(text.size());
  list->push_back(text.front());
  list->insert(list->end(), text.begin() + 1, text.end());
  return list;
}

}  // namespace

// Everything is built aside and swapped in at the end, so a failed allocation leaves the
// previous build whole.
void Book::build() {
  std::array<std::shared_ptr<ChapterList>, chapter_count> comps;
  for (int number = 1; number <= chapter_count; ++number) {
    comps[position_of(number)] = build_chapter(number);
  }
  std::vector<ChapterRef> quantlist;
  quantlist.reserve(comps.size());
  for (const auto& comp : comps) {
    quantlist.push_back(comp);
  }
  // Neither move allocates, so nothing can fail between the two and leave them from different
  // builds.
  comps_ = std::move(comps);
  quantlist_ = std::move(quantlist);
}

const ChapterList& Book::comp(int number) const {
  if (number < 1 || number > chapter_count) {
    throw std::out_of_range("chapter number " + std::to_string(number) + " is outside 1.." +
                            std::to_string(chapter_count));
  }
  const auto& list = comps_[position_of(number)];
  if (!list) {
    throw std::logic_error("chapter " + std::to_string(number) + " asked before the book was built");
  }
  // This reference does not keep the list alive: a later build may free it, whereas a ChapterRef
  // from chapter holds on to it.
  return *list;
}

const std::vector<ChapterRef>& Book::quantlist() const { return quantlist_; }

ChapterRef Book::chapter(int index) const {
  // Has its own check because size() - 1 in the message below would wrap on an empty list.
  if (quantlist_.empty()) {
    throw std::out_of_range("chapter index " + std::to_string(index) + " asked before the book was built");
  }
  if (index < 0 || static_cast<std::size_t>(index) >= quantlist_.size()) {
    throw std::out_of_range("chapter index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(quantlist_.size() - 1));
  }
  return quantlist_[static_cast<std::size_t>(index)];
}

}  // namespace book
