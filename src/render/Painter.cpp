#include "render/Painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {
namespace {

// value / 255, rounded, exact for every value up to 255 × 255.
constexpr std::uint32_t div255(std::uint32_t value) {
  const std::uint32_t biased = value + 128U;
  return (biased + (biased >> 8U)) >> 8U;
}

std::uint8_t mix(std::uint8_t under, std::uint32_t over_times_alpha, std::uint32_t inverse_alpha) {
  return static_cast<std::uint8_t>(div255(over_times_alpha + under * inverse_alpha));
}

// How much of the pixel [index, index + 1) the interval [from, to) covers.
float overlap(int index, float from, float to) {
  const auto left = static_cast<float>(index);
  return std::clamp(std::min(to, left + 1.0F) - std::max(from, left), 0.0F, 1.0F);
}

std::uint8_t to_coverage(float share) { return static_cast<std::uint8_t>(share * 255.0F + 0.5F); }

// The first pixel, then what is filled so far copied after itself, doubling each time: a long
// span costs a handful of block copies.
void fill_pixels(std::uint8_t* out, int count, const std::array<std::uint8_t, 4>& pixel) {
  if (count <= 0) return;
  std::memcpy(out, pixel.data(), 4);
  const auto total = static_cast<std::size_t>(count) * 4U;
  for (std::size_t filled = 4; filled < total; filled *= 2)
    std::memcpy(out + filled, out, std::min(filled, total - filled));
}

// How many of the first `count` coverages are zero, counted by words of eight while they last;
// at least 1 when the first is zero.
std::size_t blank_run(const std::uint8_t* coverage, std::size_t count) {
  std::size_t run = 0;
  constexpr std::size_t word = sizeof(std::uint64_t);
  while (run + word <= count) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, coverage + run, word);
    if (eight != 0) break;
    run += word;
  }
  while (run < count && coverage[run] == 0) ++run;
  return run;
}

}  // namespace

Painter::Painter(Picture& picture) : picture_(picture), pixels_(picture.pixels()), clip_(bounds()) {}

void Painter::set_clip(const PixelRect& clip) { clip_ = clip.intersect(bounds().moved({-origin_.x, -origin_.y})); }

void Painter::place(PixelOffset origin, const PixelRect& clip_in_picture) {
  origin_ = origin;
  clip_ = clip_in_picture.intersect(bounds()).moved({-origin.x, -origin.y});
}

std::uint8_t* Painter::pixel(int x, int y) const {
  const auto index = static_cast<std::size_t>(y + origin_.y) * static_cast<std::size_t>(picture_.width) +
                     static_cast<std::size_t>(x + origin_.x);
  return pixels_ + index * 4U;
}

void Painter::move(const PixelRect& area, PixelOffset by) {
  const PixelRect target = area.intersect(bounds()).intersect(area.moved(by));
  if (target.empty() || by == PixelOffset{}) return;
  const auto row_bytes = static_cast<std::size_t>(target.width()) * 4U;
  const auto stride = static_cast<std::ptrdiff_t>(picture_.width) * 4;
  std::uint8_t* base = pixels_;
  const auto at = [&](int x, int y) { return base + static_cast<std::ptrdiff_t>(y) * stride + std::ptrdiff_t{x} * 4; };
  // Rows are taken in the order that reads each one before it is written over.
  if (by.y > 0) {
    for (int y = target.y1 - 1; y >= target.y0; --y)
      std::memmove(at(target.x0, y), at(target.x0 - by.x, y - by.y), row_bytes);
  } else {
    for (int y = target.y0; y < target.y1; ++y)
      std::memmove(at(target.x0, y), at(target.x0 - by.x, y - by.y), row_bytes);
  }
}

Ink Painter::stored(Ink ink) const {
  if (picture_.channels == Picture::Channels::bgra) std::swap(ink.r, ink.b);
  return ink;
}

void Painter::clear(const PixelRect& area, Ink given) {
  const Ink ink = stored(given);
  const PixelRect cut = area.intersect(clip_);
  if (cut.empty()) return;
  for (int y = cut.y0; y < cut.y1; ++y) fill_pixels(pixel(cut.x0, y), cut.width(), {ink.r, ink.g, ink.b, ink.a});
}

void Painter::blend_span(int x0, int x1, int y, Ink ink, std::uint32_t alpha) const {
  std::uint8_t* out = pixel(x0, y);
  if (alpha == 255U) {
    fill_pixels(out, x1 - x0, {ink.r, ink.g, ink.b, 255});
    return;
  }
  const std::uint32_t inverse = 255U - alpha;
  const std::uint32_t r = ink.r * alpha;
  const std::uint32_t g = ink.g * alpha;
  const std::uint32_t b = ink.b * alpha;
  for (int x = x0; x < x1; ++x, out += 4) {
    out[0] = mix(out[0], r, inverse);
    out[1] = mix(out[1], g, inverse);
    out[2] = mix(out[2], b, inverse);
  }
}

void Painter::blend(const PixelRect& area, Ink given, std::uint8_t coverage) {
  const Ink ink = stored(given);
  const PixelRect cut = area.intersect(clip_);
  const std::uint32_t alpha = div255(std::uint32_t{ink.a} * coverage);
  if (cut.empty() || alpha == 0U) return;
  for (int y = cut.y0; y < cut.y1; ++y) blend_span(cut.x0, cut.x1, y, ink, alpha);
}

void Painter::blend(const PixelBounds& area, Ink ink) {
  const PixelRect touched = area.covering().intersect(clip_);
  if (touched.empty()) return;
  // Inner columns are covered whole; only the first and the last can be covered in part.
  const float left_share = overlap(touched.x0, area.x0, area.x1);
  const float right_share = overlap(touched.x1 - 1, area.x0, area.x1);
  // A row that the ink covers whole and opaque holds the same pixels as the last such one, and is
  // copied from it.
  const std::uint8_t* opaque_row = nullptr;
  const auto row_bytes = static_cast<std::size_t>(touched.width()) * 4U;
  for (int y = touched.y0; y < touched.y1; ++y) {
    const float row_share = overlap(y, area.y0, area.y1);
    const PixelRect row{touched.x0, y, touched.x1, y + 1};
    const bool opaque = ink.a == 255 && to_coverage(row_share) == 255 && to_coverage(row_share * left_share) == 255 &&
                        to_coverage(row_share * right_share) == 255 &&
                        to_coverage(row_share * std::min(left_share, right_share)) == 255;
    if (opaque && opaque_row != nullptr) {
      std::memcpy(pixel(touched.x0, y), opaque_row, row_bytes);
      continue;
    }
    if (opaque) opaque_row = pixel(touched.x0, y);
    if (touched.width() == 1) {
      blend(row, ink, to_coverage(row_share * std::min(left_share, right_share)));
      continue;
    }
    blend(PixelRect{row.x0, y, row.x0 + 1, y + 1}, ink, to_coverage(row_share * left_share));
    blend(PixelRect{row.x0 + 1, y, row.x1 - 1, y + 1}, ink, to_coverage(row_share));
    blend(PixelRect{row.x1 - 1, y, row.x1, y + 1}, ink, to_coverage(row_share * right_share));
  }
}

namespace {

// A pixel at a time, where there are no vector registers to hand and for a row's last few: glyph
// rows are mostly uncovered or wholly covered pixels, which cost a test and a store.
void blend_covered_by_pixel(std::uint8_t* out, const std::uint8_t* covered, std::size_t count, Ink ink) {
  const std::uint32_t ink_alpha = ink.a;
  for (std::size_t i = 0; i < count; ++i, out += 4) {
    if (covered[i] == 0) {
      // Blank runs, common around and between a glyph's strokes, are passed eight at a time.
      const std::size_t blank = blank_run(covered + i, count - i);
      if (blank > 1) {
        i += blank - 1;
        out += (blank - 1) * 4;
      }
      continue;
    }
    // An opaque ink's alpha is the coverage itself, which is what dividing it out again gives.
    const std::uint32_t alpha = ink_alpha == 255U ? covered[i] : div255(ink_alpha * covered[i]);
    if (alpha == 255U) {
      out[0] = ink.r;
      out[1] = ink.g;
      out[2] = ink.b;
      out[3] = 255;
      continue;
    }
    const std::uint32_t inverse = 255U - alpha;
    out[0] = mix(out[0], ink.r * alpha, inverse);
    out[1] = mix(out[1], ink.g * alpha, inverse);
    out[2] = mix(out[2], ink.b * alpha, inverse);
  }
}

#if defined(__SSE2__)

// Two pixels' channels, one in each 16-bit lane, blended with their alphas (each repeated over its
// pixel's lanes). Every sum fits in 16 bits: ink × alpha + under × (255 − alpha) is at most
// 255 × 255. An uncovered pixel blends to itself (255 × under / 255 is exact), a wholly covered one
// to the ink; a pixel keeps its alpha byte unless it is wholly covered, when it becomes opaque.
__m128i blend_lanes(__m128i under, __m128i alpha, __m128i ink) {
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(ink, alpha), _mm_set1_epi16(128)),
                                    _mm_mullo_epi16(under, _mm_sub_epi16(full, alpha)));
  const __m128i colour = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
  const __m128i kept_alpha = _mm_or_si128(under, _mm_and_si128(_mm_cmpeq_epi16(alpha, full), full));
  return _mm_or_si128(_mm_andnot_si128(alpha_lanes, colour), _mm_and_si128(alpha_lanes, kept_alpha));
}

// Four pixels at a time, with the same result as one at a time; the last few go one at a time.
void blend_covered(std::uint8_t* out, const std::uint8_t* covered, std::size_t count, Ink ink) {
  constexpr std::size_t four = 4;
  const __m128i zero = _mm_setzero_si128();
  const __m128i lanes = _mm_set_epi16(0, ink.b, ink.g, ink.r, 0, ink.b, ink.g, ink.r);
  const __m128i ink_alpha = _mm_set1_epi16(ink.a);
  std::size_t i = 0;
  for (; i + four <= count; i += four, out += four * 4) {
    std::uint32_t coverages = 0;
    std::memcpy(&coverages, covered + i, sizeof coverages);
    if (coverages == 0) continue;
    __m128i alphas = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(coverages)), zero);
    // An opaque ink's alpha is the coverage itself, which is what dividing it out again gives.
    if (ink.a != 255) {
      const __m128i biased = _mm_add_epi16(_mm_mullo_epi16(alphas, ink_alpha), _mm_set1_epi16(128));
      alphas = _mm_srli_epi16(_mm_add_epi16(biased, _mm_srli_epi16(biased, 8)), 8);
    }
    const __m128i pairs = _mm_unpacklo_epi16(alphas, alphas);
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i low = blend_lanes(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi32(pairs, pairs), lanes);
    const __m128i high = blend_lanes(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi32(pairs, pairs), lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
  }
  blend_covered_by_pixel(out, covered + i, count - i, ink);
}

#else

void blend_covered(std::uint8_t* out, const std::uint8_t* covered, std::size_t count, Ink ink) {
  blend_covered_by_pixel(out, covered, count, ink);
}

#endif

}  // namespace

void Painter::blend_row(int x, int y, std::span<const std::uint8_t> coverage, Ink given) {
  blend_rows(x, y, static_cast<int>(coverage.size()), coverage, given);
}

// The clip and the ink are worked out once for all the rows: a glyph's rows are short, and many.
void Painter::blend_rows(int x, int y, int width, std::span<const std::uint8_t> coverage, Ink given) {
  const Ink ink = stored(given);
  if (width <= 0 || ink.a == 0) return;
  const auto row_bytes = static_cast<std::size_t>(width);
  const auto rows = static_cast<int>(coverage.size() / row_bytes);
  const int first_row = std::max(0, clip_.y0 - y);
  const int end_row = std::min(rows, clip_.y1 - y);
  const int from = std::max(x, clip_.x0);
  const int to = std::min(x + width, clip_.x1);
  if (from >= to) return;
  const auto count = static_cast<std::size_t>(to - from);
  const auto skipped = static_cast<std::size_t>(from - x);
  for (int row = first_row; row < end_row; ++row) {
    blend_covered(pixel(from, y + row), coverage.data() + static_cast<std::size_t>(row) * row_bytes + skipped, count,
                  ink);
  }
}

}  // namespace render
