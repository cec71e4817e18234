#pragma once
// Coverage of shapes as the shape rasteriser worked it out, kept from one picture to the next so
// that a shape painted again where it was (a scroll bar across a moving column, a button under
// a changed label) is blended from its coverage without taking a distance a pixel again. A shape
// is known by its kind and size and by the exact matrix that places it in its painter's pixels,
// so an entry gives, bit for bit, what working it out again would. Small shapes only, and the
// least recently used are let go once the cache holds more than its byte budget.

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <unordered_map>
#include <vector>

#include "player/Math.hpp"
#include "render/PixelRect.hpp"
#include "render/SpriteShape.hpp"

namespace render {

class ShapeCache {
 public:
  // A shape's coverage over an area of its painter's pixels, rows top to bottom, 255 covered.
  struct Coverage {
    PixelRect area;
    std::vector<std::uint8_t> body;
    std::vector<std::uint8_t> accent;  // empty for a shape without one

    // Of the pixel (x, y) of the area, in either plane.
    [[nodiscard]] std::size_t index(int x, int y) const {
      return static_cast<std::size_t>(y - area.y0) * static_cast<std::size_t>(area.width()) +
             static_cast<std::size_t>(x - area.x0);
    }
    // The pixels from x0 to x1 of the row y.
    [[nodiscard]] static std::span<const std::uint8_t> row(const std::vector<std::uint8_t>& plane, std::size_t first,
                                                           int x0, int x1) {
      return std::span(plane).subspan(first, static_cast<std::size_t>(x1 - x0));
    }
  };
  struct Key {
    SpriteShape shape;
    player::Affine pixel_from_local;
    player::Rect local;

    bool operator==(const Key& other) const;
  };

  // A quarter of a MiB holds every control of a screen (the scroll bar across the column, the
  // toolbar's buttons and icons) at a phone's density too, with room for the places a moving
  // handle was; a shape of more than 64 KiB (a panel's rounded box) is repainted seldom enough
  // to be worked out each time.
  static constexpr std::size_t default_byte_budget = std::size_t{256} << 10U;
  static constexpr std::size_t largest_entry = std::size_t{64} << 10U;

  explicit ShapeCache(std::size_t byte_budget = default_byte_budget) : byte_budget_(byte_budget) {}

  // Whether a shape of that many pixels, with or without an accent, is kept.
  [[nodiscard]] static bool keeps(const PixelRect& area, bool accent);
  [[nodiscard]] const Coverage* find(const Key& key);
  const Coverage& add(const Key& key, Coverage coverage);
  // Lets every entry go, with the memory of the index.
  void clear();

  [[nodiscard]] std::size_t byte_size() const { return bytes_; }
  [[nodiscard]] std::size_t entry_count() const { return entries_.size(); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    Coverage coverage;
    std::size_t bytes;
  };

  void evict_to_budget();

  std::size_t byte_budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace render
