/*
 * Coverage lives in a list ordered by last use, with a hash index of iterators into it, so
 * finding, moving to the front and evicting from the back need no walk. List, index and byte count
 * describe the same entries and must change together.
 */
#include "render/ShapeCache.hpp"

#include "render/Digest.hpp"

namespace render {
namespace {

bool same(const player::Affine& one, const player::Affine& other) {
  return one.a == other.a && one.b == other.b && one.c == other.c && one.d == other.d && one.tx == other.tx &&
         one.ty == other.ty;
}

}  // namespace

bool ShapeCache::Key::operator==(const Key& other) const {
  return shape == other.shape && same(pixel_from_local, other.pixel_from_local) && local == other.local;
}

std::size_t ShapeCache::KeyHash::operator()(const Key& key) const {
  Digest digest;
  key.shape.add_to(digest);
  return static_cast<std::size_t>(digest.add(key.pixel_from_local).add(key.local).value());
}

bool ShapeCache::keeps(const PixelRect& area, bool accent) {
  const auto pixels = static_cast<std::size_t>(area.area());
  // An accent plane is as large as the body's: 200 by 200 pixels take 40000 bytes and are kept,
  // but 80000 with an accent, over the 65536 allowed.
  return pixels * (accent ? 2U : 1U) <= largest_entry;
}

void ShapeCache::clear() {
  entries_.clear();
  index_ = {};
  bytes_ = 0;
}

const ShapeCache::Coverage* ShapeCache::find(const Key& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  // Splicing leaves iterators valid, so the index needs no update.
  entries_.splice(entries_.begin(), entries_, found->second);
  return &found->second->coverage;
}

const ShapeCache::Coverage& ShapeCache::add(const Key& key, Coverage coverage) {
  if (const auto known = index_.find(key); known != index_.end()) {
    bytes_ -= known->second->bytes;
    entries_.erase(known->second);
    index_.erase(known);
  }
  // Summed before the move below takes the planes away.
  const std::size_t bytes = coverage.body.size() + coverage.accent.size();
  entries_.push_front({key, std::move(coverage), bytes});
  index_.insert_or_assign(key, entries_.begin());
  bytes_ += bytes;
  evict_to_budget();
  return entries_.front().coverage;
}

// The entry just added is never let go: it is the one being drawn.
void ShapeCache::evict_to_budget() {
  while (bytes_ > byte_budget_ && entries_.size() > 1) {
    const Entry& last = entries_.back();
    bytes_ -= last.bytes;
    // The key is read from the list's entry, so the index lets go first.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

}  // namespace render
