#pragma once
// The verse selection map: verse number to verse string, enumerated in the order the verses were
// first tapped. Re-adding a key right after removing it puts it back in its old place.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace reader {

class VerseSelection {
 public:
  void remove(std::int32_t verse);
  // Adds at the end, or back at the place the verse held when it was removed just before.
  void add(std::int32_t verse, std::string text);
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::vector<std::int32_t> keys() const;
  [[nodiscard]] const std::string& at(std::int32_t verse) const;

 private:
  std::vector<std::pair<std::int32_t, std::string>> entries_;
  std::int32_t removed_key_ = 0;
  std::size_t removed_at_ = 0;
  bool just_removed_ = false;
};

}  // namespace reader
