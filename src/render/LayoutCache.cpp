/*
 * Serves a layout from the owner's entry, else from the spares, else from the typesetter. An entry
 * that no longer fits, or went unused since the last sweep, joins the spares. Taking a spare
 * removes it from there, so it moves between the two stores without being copied.
 */
#include "render/LayoutCache.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace render {

// The reference stays good while other owners' entries come and go, but not past a change of this
// owner's text, style or box, or the sweep that drops its entry.
const text::TextLayout& LayoutCache::layout(const void* owner, std::string_view text, const text::TextStyle& style,
                                            player::Vec2 box) {
  const auto found = entries_.find(owner);
  if (found != entries_.end()) {
    Entry& entry = found->second;
    entry.used = true;
    if (entry.holds(text, style, box)) return entry.layout;
    set_aside(std::move(entry));
    entries_.erase(found);
  }
  return entries_.insert_or_assign(owner, made_or_spare(text, style, box)).first->second.layout;
}

LayoutCache::Entry LayoutCache::made_or_spare(std::string_view text, const text::TextStyle& style, player::Vec2 box) {
  const auto spare =
      std::find_if(spares_.rbegin(), spares_.rend(), [&](const Entry& entry) { return entry.holds(text, style, box); });
  if (spare == spares_.rend()) {
    ++made_;
    return {std::string(text), style, box, typesetter_.layout(text, style, box.x, box.y), true};
  }
  Entry taken = std::move(*spare);
  // A reverse iterator's base lies one past its element, so the base of the next one is the
  // element itself.
  spares_.erase(std::next(spare).base());
  taken.used = true;
  return taken;
}

void LayoutCache::set_aside(Entry&& entry) {
  spares_.push_back(std::move(entry));
  if (spares_.size() > spare_count) spares_.pop_front();
}

void LayoutCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    set_aside(std::move(it->second));
    it = entries_.erase(it);
  }
}

}  // namespace render
