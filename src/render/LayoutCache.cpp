#include "render/LayoutCache.hpp"

#include <utility>

namespace render {

const text::TextLayout& LayoutCache::layout(const void* owner, std::string_view text, const text::TextStyle& style,
                                            player::Vec2 box) {
  const auto found = entries_.find(owner);
  if (found != entries_.end()) {
    Entry& entry = found->second;
    entry.used = true;
    if (entry.text == text && entry.style == style && entry.box == box) return entry.layout;
    entries_.erase(found);
  }
  Entry made{std::string(text), style, box, typesetter_.layout(text, style, box.x, box.y), true};
  return entries_.insert_or_assign(owner, std::move(made)).first->second.layout;
}

void LayoutCache::sweep() {
  std::erase_if(entries_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [owner, entry] : entries_) entry.used = false;
}

}  // namespace render
