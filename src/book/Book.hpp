#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "book/BookText.hpp"

namespace book {

using ChapterList = std::vector<std::string_view>;
using ChapterRef = std::shared_ptr<const ChapterList>;

// The book in memory: one list of strings per chapter, heading first, each string a view onto
// the embedded text, so building copies no text.
class Book {
 public:
  // Replaces any earlier lists with fresh ones; lists handed out before stay valid and
  // unchanged for whoever still holds them.
  void build();

  // Chapter `number` (1..chapter_count) of the last build. Throws std::out_of_range for any
  // other number and std::logic_error before the first build.
  const ChapterList& comp(int number) const;

  // Every chapter in order, comp(1) at index 0; empty before the first build.
  const std::vector<ChapterRef>& quantlist() const;

  // quantlist()[index], checked: throws std::out_of_range naming the index when it is not a
  // position of quantlist().
  ChapterRef chapter(int index) const;

 private:
  std::array<std::shared_ptr<ChapterList>, chapter_count> comps_;
  std::vector<ChapterRef> quantlist_;
};

}  // namespace book
