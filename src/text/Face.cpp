/*
 * Answers questions about a font's glyphs from stored values and turns to FreeType only on a miss.
 * A public query looks in its own store first; on a miss the matching read function goes through
 * freetype(), which reopens the face if it was let go. Those reads are unscaled, so they do not
 * depend on the size sized_to() last set. A failed read is stored as zero or an empty box and is
 * not tried again.
 */
#include "text/Face.hpp"

#include <ft2build.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace text {
namespace {

constexpr std::size_t code_point_count = 0x110000;
// Marks an advance not read yet. Zero cannot serve, being a possible width and also the result
// kept for a failed read.
constexpr std::int32_t unread_advance = std::numeric_limits<std::int32_t>::min();

FT_Face open_face(FT_Library library, std::span<const unsigned char> bytes, const std::string& name) {
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
    throw std::runtime_error("cannot read the font " + name);
  }
  return face;
}

// FreeType's height is the distance between baselines, so the gap is what ascent and descent leave
// of it: 1900, -500 and 2500 give 100, and line_height() adds up to 2500 again.
Face::Metrics metrics_of(const FT_FaceRec_& face) {
  return Face::Metrics{
      .units_per_em = face.units_per_EM,
      .ascender = face.ascender,
      .descender = face.descender,
      .line_gap = face.height - (face.ascender - face.descender),
  };
}

}  // namespace

void Face::FreeTypeFaceDeleter::operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }

Face::Face(FT_LibraryRec_& library, std::span<const unsigned char> bytes, std::string name)
    : library_(library),
      bytes_(bytes),
      name_(std::move(name)),
      face_(open_face(&library, bytes, name_)),
      metrics_(metrics_of(*face_)),
      has_kerning_(FT_HAS_KERNING(face_.get())),
      advances_(static_cast<std::size_t>(face_->num_glyphs), unread_advance) {
  if (!FT_IS_SCALABLE(face_.get()) || metrics_.units_per_em == 0 || advances_.empty()) {
    throw std::runtime_error("the font " + name_ + " has no outlines");
  }
}

std::uint32_t Face::glyph_index(char32_t code_point) {
  // U+20AC falls in page 0x20, entry 0xAC. Pages from 0x1100 up lie past the last code point and
  // return before the table grows; lower pages that a resize skips stay null until touched.
  const std::size_t page = code_point >> page_bits;
  if (page >= glyph_pages_.size()) {
    if (page >= code_point_count >> page_bits) return missing_glyph;
    glyph_pages_.resize(page + 1);
  }
  std::unique_ptr<GlyphPage>& cached = glyph_pages_[page];
  if (!cached) cached = read_glyph_page(page);
  return (*cached)[code_point & ((1U << page_bits) - 1U)];
}

std::int32_t Face::advance(std::uint32_t glyph) {
  const std::uint32_t known = known_glyph(glyph);
  std::int32_t& cached = advances_[known];
  if (cached == unread_advance) cached = read_advance(known);
  return cached;
}

std::int32_t Face::kerning(std::uint32_t left, std::uint32_t right) {
  if (!has_kerning_) return 0;
  if (const std::optional<std::int32_t> known = kerning_.find(left, right)) return *known;
  const std::int32_t kerning = read_kerning(left, right);
  kerning_.insert(left, right, kerning);
  return kerning;
}

const Face::InkBounds& Face::ink_bounds(std::uint32_t glyph) {
  const std::uint32_t known = known_glyph(glyph);
  // One lookup both finds a known box and adds an empty one to fill. The returned reference
  // survives later insertions, since unordered_map does not move its elements.
  const auto [entry, added] = ink_bounds_.try_emplace(known);
  if (added) entry->second = read_ink_bounds(known);
  return entry->second;
}

FT_FaceRec_& Face::sized_to(std::int32_t pixel_size_26_6) {
  FT_FaceRec_& face = freetype();
  // The size is recorded only when FreeType accepts it, so a refused size is tried again at the
  // next call.
  if (pixel_size_26_6 != pixel_size_26_6_ && FT_Set_Char_Size(&face, 0, pixel_size_26_6, 72, 72) == 0) {
    pixel_size_26_6_ = pixel_size_26_6;
  }
  return face;
}

void Face::let_go_of_freetype() {
  face_.reset();
  // A reopened face has no size set. Were the old size kept here, sized_to() would take it as
  // still in force and skip setting it.
  pixel_size_26_6_ = 0;
}

// The bytes read as a scalable face when the face was made, so they read so again.
FT_FaceRec_& Face::freetype() {
  if (!face_) face_.reset(open_face(&library_, bytes_, name_));
  return *face_;
}

std::uint32_t Face::known_glyph(std::uint32_t glyph) const { return glyph < advances_.size() ? glyph : missing_glyph; }

std::unique_ptr<Face::GlyphPage> Face::read_glyph_page(std::size_t page) {
  auto glyphs = std::make_unique<GlyphPage>();
  const FT_ULong first = static_cast<FT_ULong>(page) << page_bits;
  FT_FaceRec_& face = freetype();
  for (std::size_t index = 0; index < glyphs->size(); ++index) {
    (*glyphs)[index] = FT_Get_Char_Index(&face, first + index);
  }
  return glyphs;
}

std::int32_t Face::read_advance(std::uint32_t glyph) {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(&freetype(), glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<std::int32_t>(advance);
}

std::int32_t Face::read_kerning(std::uint32_t left, std::uint32_t right) {
  FT_Vector kerning{};
  if (FT_Get_Kerning(&freetype(), left, right, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
  return static_cast<std::int32_t>(kerning.x);
}

Face::InkBounds Face::read_ink_bounds(std::uint32_t glyph) {
  FT_FaceRec_& face = freetype();
  if (FT_Load_Glyph(&face, glyph, FT_LOAD_NO_SCALE) != 0) return {};
  const FT_Glyph_Metrics& metrics = face.glyph->metrics;
  // The bearing is the top of the box and the height runs down from it: a bearing of 1000 and a
  // height of 1200 give y_min -200, ink below the baseline.
  return InkBounds{
      .x_min = static_cast<std::int32_t>(metrics.horiBearingX),
      .y_min = static_cast<std::int32_t>(metrics.horiBearingY - metrics.height),
      .x_max = static_cast<std::int32_t>(metrics.horiBearingX + metrics.width),
      .y_max = static_cast<std::int32_t>(metrics.horiBearingY),
  };
}

}  // namespace text
