/*
 * Turns a face, glyph, size and outline width into a key and returns the bitmap stored under it,
 * rasterising on a miss. The entries sit in a list ordered by last use, and the index maps each
 * key to its list node, so the two must change together, along with the byte count. The face is
 * sized only on a miss, so a hit works even while FreeType's face is closed. A glyph that has no
 * ink or fails to render is stored as an empty bitmap.
 */
#include "text/GlyphCache.hpp"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace text {
namespace {

using Bitmap = GlyphCache::Bitmap;

// Embedded bitmaps are skipped so that every size is drawn from the same outlines.
constexpr FT_Int32 load_flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
// A rough share of the list and index nodes and the bitmap's own fields.
constexpr std::size_t entry_overhead = sizeof(Bitmap) + 96;

struct GlyphDeleter {
  void operator()(FT_GlyphRec_* glyph) const { FT_Done_Glyph(glyph); }
};
struct StrokerDeleter {
  void operator()(FT_StrokerRec_* stroker) const { FT_Stroker_Done(stroker); }
};
using OwnedGlyph = std::unique_ptr<FT_GlyphRec_, GlyphDeleter>;
using OwnedStroker = std::unique_ptr<FT_StrokerRec_, StrokerDeleter>;

std::int32_t to_26_6(float pixels, float min, float max) {
  // NaN is caught first because clamp would pass it through to lround. The rounding to 1/64 also
  // decides which sizes share an entry: 12.5 pixels become 800, and so do 12.501.
  const float kept = std::isnan(pixels) ? min : std::clamp(pixels, min, max);
  return static_cast<std::int32_t>(std::lround(kept * 64.0F));
}

// Copies the pixels out, since FreeType reuses the glyph slot's buffer at the next load. Rows are
// packed to the width as Bitmap::at() expects: with a width of 5 and a pitch of 8, the 3 padding
// bytes of each row are dropped.
Bitmap copy_coverage(const FT_Bitmap& source, int left, int top) {
  if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.buffer == nullptr || source.width == 0 || source.rows == 0) {
    return {};
  }
  Bitmap bitmap{.width = static_cast<int>(source.width),
                .height = static_cast<int>(source.rows),
                .left = left,
                .top = top,
                .coverage = {}};
  bitmap.coverage.resize(std::size_t{source.width} * source.rows);
  const auto row_bytes = static_cast<std::size_t>(std::abs(source.pitch));
  for (unsigned row = 0; row < source.rows; ++row) {
    // A negative pitch stores the rows bottom first.
    const unsigned stored_row = source.pitch >= 0 ? row : source.rows - 1 - row;
    const unsigned char* from = source.buffer + stored_row * row_bytes;
    std::copy_n(from, source.width, bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row * source.width));
  }
  return bitmap;
}

Bitmap rasterise_fill(Face& face, std::uint32_t glyph, std::int32_t size_26_6) {
  FT_FaceRec_& sized = face.sized_to(size_26_6);
  if (FT_Load_Glyph(&sized, glyph, load_flags) != 0 || FT_Render_Glyph(sized.glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return {};
  }
  return copy_coverage(sized.glyph->bitmap, sized.glyph->bitmap_left, sized.glyph->bitmap_top);
}

// For FreeType calls that, given a glyph, put another in its place and free it on success, and
// leave it alone on failure.
template <typename Call>
bool replace_glyph(OwnedGlyph& glyph, Call call) {
  // Ownership is given up before the call, because FreeType may free the old glyph itself;
  // whatever pointer comes back, new or old, is then owned again.
  FT_Glyph raw = glyph.release();
  const FT_Error error = call(&raw);
  glyph.reset(raw);
  return error == 0;
}

Bitmap rasterise_outline(Face& face, std::uint32_t glyph, std::int32_t size_26_6, std::int32_t outline_26_6) {
  FT_FaceRec_& sized = face.sized_to(size_26_6);
  FT_Glyph loaded = nullptr;
  FT_Stroker made = nullptr;
  // FT_Get_Glyph makes a copy apart from the face's slot, which the stroker's result can replace
  // and the owner can free.
  if (FT_Load_Glyph(&sized, glyph, load_flags) != 0 || FT_Get_Glyph(sized.glyph, &loaded) != 0) return {};
  OwnedGlyph outline(loaded);
  if (FT_Stroker_New(sized.glyph->library, &made) != 0) return {};
  const OwnedStroker stroker(made);
  // The width is passed as the stroker's radius, the distance from the glyph's edge to the border,
  // so 2 pixels (128) add 2 pixels on every side and not 1.
  FT_Stroker_Set(stroker.get(), outline_26_6, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  const bool rendered =
      replace_glyph(outline,
                    [&stroker](FT_Glyph* shape) { return FT_Glyph_StrokeBorder(shape, stroker.get(), false, true); }) &&
      replace_glyph(outline,
                    [](FT_Glyph* shape) { return FT_Glyph_To_Bitmap(shape, FT_RENDER_MODE_NORMAL, nullptr, true); });
  if (!rendered) return {};
  const auto& bitmap_glyph = *reinterpret_cast<FT_BitmapGlyph>(outline.get());
  return copy_coverage(bitmap_glyph.bitmap, bitmap_glyph.left, bitmap_glyph.top);
}

}  // namespace

std::size_t GlyphCache::KeyHash::operator()(const Key& key) const {
  // Takes in the same four fields that operator== compares, so equal keys hash alike.
  std::size_t hash = std::hash<const Face*>{}(key.face);
  for (const std::uint32_t part :
       {key.glyph, static_cast<std::uint32_t>(key.size_26_6), static_cast<std::uint32_t>(key.outline_26_6)}) {
    hash = static_cast<std::size_t>((hash ^ part) * 0x100000001B3ULL);
  }
  return hash;
}

std::shared_ptr<const Bitmap> GlyphCache::glyph(Face& face, std::uint32_t glyph, float pixel_size) {
  return find_or_rasterise(face, Key{&face, glyph, to_26_6(pixel_size, min_pixel_size, max_pixel_size), 0});
}

std::shared_ptr<const Bitmap> GlyphCache::outlined_glyph(Face& face, std::uint32_t glyph, float pixel_size,
                                                         float outline_width) {
  // A width under 1/128 pixel rounds to 0, which makes the key the same as glyph() would build,
  // and the plain fill is returned.
  const std::int32_t outline = to_26_6(outline_width, 0.0F, max_pixel_size);
  return find_or_rasterise(face, Key{&face, glyph, to_26_6(pixel_size, min_pixel_size, max_pixel_size), outline});
}

void GlyphCache::clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

std::shared_ptr<const Bitmap> GlyphCache::find_or_rasterise(Face& face, const Key& key) {
  if (const auto found = index_.find(key); found != index_.end()) {
    // splice relinks the node at the front without copying it, so the iterator held in the index
    // stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->bitmap;
  }
  auto bitmap = std::make_shared<const Bitmap>(
      key.outline_26_6 == 0 ? rasterise_fill(face, key.glyph, key.size_26_6)
                            : rasterise_outline(face, key.glyph, key.size_26_6, key.outline_26_6));
  // The overhead is counted so that empty bitmaps, such as those of spaces, also use up the budget
  // and cannot pile up without limit.
  const std::size_t bytes = bitmap->coverage.size() + entry_overhead;
  entries_.push_front(Entry{key, bitmap, bytes});
  index_.emplace(key, entries_.begin());
  bytes_ += bytes;
  evict_to_budget();
  return bitmap;
}

void GlyphCache::evict_to_budget() {
  // The entry just made stays even when it alone is over the budget.
  while (bytes_ > byte_budget_ && entries_.size() > 1) {
    bytes_ -= entries_.back().bytes;
    // The index entry goes first, while the key it is looked up by still exists in the list node.
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

}  // namespace text
