#pragma once
// Text layouts kept from one picture to the next, so that a redraw after a scroll or a colour
// change sets no text again. Each text widget has one entry, laid out anew only when its text,
// style or box changed; entries not asked for during a picture are let go after it.

#include <string>
#include <string_view>
#include <unordered_map>

#include "player/Math.hpp"
#include "text/TextLayout.hpp"
#include "text/TextStyle.hpp"
#include "text/Typesetter.hpp"

namespace render {

class LayoutCache {
 public:
  explicit LayoutCache(text::Typesetter& typesetter) : typesetter_(typesetter) {}

  // The owner only tells entries apart: a widget that is gone and one made in its place at the
  // same address share an entry, which the comparison of text, style and box keeps honest.
  const text::TextLayout& layout(const void* owner, std::string_view text, const text::TextStyle& style,
                                 player::Vec2 box);
  // Lets go of the entries not asked for since the last sweep.
  void sweep();

 private:
  struct Entry {
    std::string text;
    text::TextStyle style;
    player::Vec2 box;
    text::TextLayout layout;
    bool used;
  };

  text::Typesetter& typesetter_;
  std::unordered_map<const void*, Entry> entries_;
};

}  // namespace render
