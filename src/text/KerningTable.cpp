/*
 * Stores pair kernings by linear probing in an array whose size stays a power of two, which lets a
 * mask wrap the index.
 */
#include "text/KerningTable.hpp"

#include <bit>
#include <utility>

namespace text {
namespace {

constexpr std::size_t first_capacity = 256;

}  // namespace

void KerningTable::insert(std::uint32_t left, std::uint32_t right, std::int32_t kerning) {
  // Grows first, so probes keep an empty slot to stop at: 256 slots double at count 128, as 129 *
  // 2 > 256.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  if (place(Slot{key_of(left, right), kerning})) ++count_;
}

bool KerningTable::place(const Slot& slot) {
  std::size_t index = home_of(slot.key);
  while (slots_[index].key != empty_key && slots_[index].key != slot.key) index = (index + 1) & (slots_.size() - 1);
  const bool added = slots_[index].key == empty_key;
  slots_[index] = slot;
  return added;
}

void KerningTable::grow() {
  std::vector<Slot> old =
      std::exchange(slots_, std::vector<Slot>(slots_.empty() ? first_capacity : slots_.size() * 2, Slot{empty_key, 0}));
  // Set before the slots are placed again, since home_of shifts by it: 256 slots give 56.
  hash_shift_ = 64U - static_cast<unsigned>(std::countr_zero(slots_.size()));
  for (const Slot& slot : old) {
    if (slot.key != empty_key) place(slot);
  }
}

}  // namespace text
