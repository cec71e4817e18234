#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "text/Face.hpp"

namespace text {

// A text turned into the face's glyphs, in font units, before it is broken into lines. Shaping
// again reuses the run's storage, so a warm run shapes without allocating.
//
// Line feeds stay in the run as markers. Carriage returns and other control characters, byte
// order marks and zero-width format characters take no room and are left out. A tab sets as a
// space.
class GlyphRun {
 public:
  enum class Kind : std::uint8_t { word, blank, line_feed };

  struct Glyph {
    std::uint32_t index;
    std::int32_t advance;
    std::int32_t kerning;  // with the glyph before it in the run; zero after a line feed
    std::uint32_t text_begin;
    std::uint8_t text_length;
    Kind kind;
  };

  void shape(std::string_view text, Face& face);
  [[nodiscard]] std::span<const Glyph> glyphs() const { return glyphs_; }

 private:
  std::vector<Glyph> glyphs_;
};

}  // namespace text
