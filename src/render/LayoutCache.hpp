#pragma once
// Text layouts kept from one picture to the next, so that a redraw after a scroll or a colour
// change sets no text again. Each text widget has one entry, laid out anew only when its text,
// style or box changed; entries not asked for during a picture are let go after it. The last few
// layouts let go are kept aside a while: a list that shows other verses as a query is typed, and
// shows the same again at the next letter or after a backspace, sets none of them twice.

#include <cstddef>
#include <deque>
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
  // Layouts kept aside: about two screens of a list's rows.
  static constexpr std::size_t spare_count = 24;

  explicit LayoutCache(text::Typesetter& typesetter) : typesetter_(typesetter) {}

  // The owner only tells entries apart: a widget that is gone and one made in its place at the
  // same address share an entry, which the comparison of text, style and box keeps honest.
  const text::TextLayout& layout(const void* owner, std::string_view text, const text::TextStyle& style,
                                 player::Vec2 box);
  // Lets go of the entries not asked for since the last sweep.
  void sweep();
  // How many layouts were set so far, the cache's misses.
  [[nodiscard]] std::size_t made() const { return made_; }

 private:
  struct Entry {
    std::string text;
    text::TextStyle style;
    player::Vec2 box;
    text::TextLayout layout;
    bool used;

    [[nodiscard]] bool holds(std::string_view other_text, const text::TextStyle& other_style,
                             player::Vec2 other_box) const {
      return text == other_text && style == other_style && box == other_box;
    }
  };

  Entry made_or_spare(std::string_view text, const text::TextStyle& style, player::Vec2 box);
  void set_aside(Entry&& entry);

  text::Typesetter& typesetter_;
  std::unordered_map<const void*, Entry> entries_;
  std::deque<Entry> spares_;  // the latest last
  std::size_t made_ = 0;
};

}  // namespace render
