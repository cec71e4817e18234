#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/KerningTable.hpp"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace text {

// One font face, read in place from bytes that must outlive it. What the layout asks of it is
// in font units and kept once asked, so that after a glyph or a pair of glyphs is first seen the
// layout makes no FreeType call for it again. FreeType's own face (with what its hinter worked
// out for each size) can be let go while the face is not drawn, and is read again from the bytes
// when it is next needed. Not safe to share between threads.
class Face {
 public:
  struct Metrics {
    int units_per_em;
    int ascender;   // above the baseline, positive
    int descender;  // below the baseline, negative
    int line_gap;

    [[nodiscard]] int line_height() const { return ascender - descender + line_gap; }
  };

  // The glyph's ink box in font units, y up from the baseline, x from the pen position.
  struct InkBounds {
    std::int32_t x_min = 0;
    std::int32_t y_min = 0;
    std::int32_t x_max = 0;
    std::int32_t y_max = 0;

    [[nodiscard]] bool empty() const { return x_min >= x_max || y_min >= y_max; }
  };

  static constexpr std::uint32_t missing_glyph = 0;

  // Throws std::runtime_error when the bytes are not a scalable font.
  Face(FT_LibraryRec_& library, std::span<const unsigned char> bytes, std::string name);
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  Face(Face&&) = delete;
  Face& operator=(Face&&) = delete;
  ~Face() = default;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const Metrics& metrics() const { return metrics_; }
  [[nodiscard]] std::uint32_t glyph_count() const { return static_cast<std::uint32_t>(advances_.size()); }

  // missing_glyph when the face has no glyph for the code point.
  std::uint32_t glyph_index(char32_t code_point);
  // Unhinted advance width in font units. A glyph index the face lacks reads as missing_glyph.
  std::int32_t advance(std::uint32_t glyph);
  // The adjustment, in font units, of the pen between two glyphs set side by side.
  std::int32_t kerning(std::uint32_t left, std::uint32_t right);
  const InkBounds& ink_bounds(std::uint32_t glyph);

  // The FreeType face, scaled to a pixel size in 26.6 fixed point, for rasterising. The size
  // stays set until the next call asks for another.
  FT_FaceRec_& sized_to(std::int32_t pixel_size_26_6);
  // Closes FreeType's face; what the layout was told is kept, and the next call that needs
  // FreeType reads the face again, to the same glyphs.
  void let_go_of_freetype();
  [[nodiscard]] bool freetype_open() const { return face_ != nullptr; }

 private:
  struct FreeTypeFaceDeleter {
    void operator()(FT_FaceRec_* face) const;
  };
  static constexpr unsigned page_bits = 8;
  using GlyphPage = std::array<std::uint32_t, std::size_t{1} << page_bits>;

  FT_FaceRec_& freetype();
  std::uint32_t known_glyph(std::uint32_t glyph) const;
  std::unique_ptr<GlyphPage> read_glyph_page(std::size_t page);
  std::int32_t read_advance(std::uint32_t glyph);
  std::int32_t read_kerning(std::uint32_t left, std::uint32_t right);
  InkBounds read_ink_bounds(std::uint32_t glyph);

  FT_LibraryRec_& library_;
  std::span<const unsigned char> bytes_;
  std::string name_;
  std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter> face_;
  Metrics metrics_;
  bool has_kerning_;
  std::int32_t pixel_size_26_6_ = 0;
  // Code point to glyph index, by pages of 256 code points read from the cmap when first touched;
  // as long as the highest page touched, which for most text is one of the first few dozen.
  std::vector<std::unique_ptr<GlyphPage>> glyph_pages_;
  std::vector<std::int32_t> advances_;
  KerningTable kerning_;
  std::unordered_map<std::uint32_t, InkBounds> ink_bounds_;
};

}  // namespace text
