/*
 * Holds the selected verses in a vector, in order, and remembers the last removal so that the next
 * add() can undo it.
 */
#include "app/reader/VerseSelection.hpp"

#include <algorithm>
#include <stdexcept>

namespace reader {

void VerseSelection::remove(std::int32_t verse) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [verse](const auto& e) { return e.first == verse; });
  // Removing a verse that is not selected also forgets the earlier removal.
  just_removed_ = found != entries_.end();
  if (!just_removed_) return;
  removed_key_ = verse;
  removed_at_ = static_cast<std::size_t>(found - entries_.begin());
  entries_.erase(found);
}

void VerseSelection::add(std::int32_t verse, std::string text) {
  // From 5, 9, 12, removing 9 and adding it again restores 5, 9, 12; adding 20 in between sends 9
  // to the end.
  const bool back_in_place = just_removed_ && removed_key_ == verse;
  just_removed_ = false;
  const auto at = back_in_place ? entries_.begin() + static_cast<std::ptrdiff_t>(removed_at_) : entries_.end();
  entries_.insert(at, {verse, std::move(text)});
}

std::vector<std::int32_t> VerseSelection::keys() const {
  std::vector<std::int32_t> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, text] : entries_) keys.push_back(key);
  return keys;
}

// The reference holds until the next add() or remove().
const std::string& VerseSelection::at(std::int32_t verse) const {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [verse](const auto& e) { return e.first == verse; });
  if (found == entries_.end()) throw std::out_of_range("verse " + std::to_string(verse) + " is not selected");
  return found->second;
}

}  // namespace reader
