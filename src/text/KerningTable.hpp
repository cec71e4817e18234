#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace text {

// The kerning of the glyph pairs a face has already been asked about. Text is measured pair by
// pair, so a lookup must cost no more than a hash and a probe or two: open addressing in one flat
// array, kept at most half full.
class KerningTable {
 public:
  [[nodiscard]] std::optional<std::int32_t> find(std::uint32_t left, std::uint32_t right) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint64_t key = key_of(left, right);
    for (std::size_t index = home_of(key);; index = (index + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[index];
      if (slot.key == key) return slot.kerning;
      if (slot.key == empty_key) return std::nullopt;
    }
  }

  void insert(std::uint32_t left, std::uint32_t right, std::int32_t kerning);

 private:
  struct Slot {
    std::uint64_t key;
    std::int32_t kerning;
  };
  // No pair has it: glyph indices stay far below 2^32 - 1.
  static constexpr std::uint64_t empty_key = ~std::uint64_t{0};

  static std::uint64_t key_of(std::uint32_t left, std::uint32_t right) { return (std::uint64_t{left} << 32U) | right; }
  [[nodiscard]] std::size_t home_of(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> hash_shift_);
  }
  // False when the pair was there already.
  bool place(const Slot& slot);
  void grow();

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  unsigned hash_shift_ = 64;
};

}  // namespace text
