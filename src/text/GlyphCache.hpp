#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "text/Face.hpp"

namespace text {

// Anti-aliased coverage bitmaps of glyphs at the pixel sizes the renderer draws them at, kept
// while they are used. Only the glyphs asked for are rasterised, and the least recently used are
// let go once the cache holds more than its byte budget. A bitmap handed out stays valid for as
// long as its holder keeps it, evicted or not.
//
// Glyphs are hinted lightly, on the vertical axis only, so their horizontal placement keeps to
// the unhinted layout. The cache must not outlive the faces it was asked about. Not safe to share
// between threads.
class GlyphCache {
 public:
  struct Bitmap {
    int width = 0;
    int height = 0;
    int left = 0;                        // pixels from the pen position right to the first column
    int top = 0;                         // pixels from the baseline up to the first row
    std::vector<std::uint8_t> coverage;  // rows top to bottom, width bytes each, 255 = fully covered

    [[nodiscard]] bool empty() const { return coverage.empty(); }
    [[nodiscard]] std::uint8_t at(int x, int y) const {
      return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
  };

  static constexpr std::size_t default_byte_budget = std::size_t{4} << 20U;
  // Pixel sizes are kept to this range; sizes are told apart to 1/64 pixel.
  static constexpr float min_pixel_size = 1.0F;
  static constexpr float max_pixel_size = 1024.0F;

  explicit GlyphCache(std::size_t byte_budget = default_byte_budget) : byte_budget_(byte_budget) {}

  // pixel_size is the style's size times the scale from canvas units to pixels.
  std::shared_ptr<const Bitmap> glyph(Face& face, std::uint32_t glyph, float pixel_size);
  // The glyph grown by outline_width pixels all round, to draw beneath the glyph in the outline's
  // colour.
  std::shared_ptr<const Bitmap> outlined_glyph(Face& face, std::uint32_t glyph, float pixel_size, float outline_width);

  [[nodiscard]] std::size_t byte_size() const { return bytes_; }
  [[nodiscard]] std::size_t entry_count() const { return entries_.size(); }
  void clear();

 private:
  struct Key {
    const Face* face;  // only tells faces apart
    std::uint32_t glyph;
    std::int32_t size_26_6;
    std::int32_t outline_26_6;

    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const Bitmap> bitmap;
    std::size_t bytes;
  };

  std::shared_ptr<const Bitmap> find_or_rasterise(Face& face, const Key& key);
  void evict_to_budget();

  std::size_t byte_budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace text
