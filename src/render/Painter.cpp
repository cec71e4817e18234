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

// A span of one colour and one alpha under 255, a pixel at a time.
void blend_flat_by_pixel(std::uint8_t* out, std::size_t count, Ink ink, std::uint32_t alpha) {
  const std::uint32_t inverse = 255U - alpha;
  const std::uint32_t r = ink.r * alpha;
  const std::uint32_t g = ink.g * alpha;
  const std::uint32_t b = ink.b * alpha;
  for (std::size_t i = 0; i < count; ++i, out += 4) {
    out[0] = mix(out[0], r, inverse);
    out[1] = mix(out[1], g, inverse);
    out[2] = mix(out[2], b, inverse);
  }
}

// A glyph's row, a pixel at a time: glyph rows are mostly uncovered or wholly covered pixels,
// which cost a test and a store.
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

// Four pixels at a time where SSE2 is there (every x86-64 build; the browser's has no such
// registers and goes a pixel at a time), with the same result: each pixel's channels in 16-bit
// lanes, and the ink's alpha for each in the lanes beside them. Every sum fits in 16 bits: ink ×
// alpha + under × (255 − alpha) is at most 255 × 255, and (sum + 128) × 257 / 65536 is the rounded
// division by 255 for all of them. An uncovered pixel blends to itself (255 × under / 255 is
// exact), a wholly covered one to the ink. The alpha byte is blended with an ink of 255 at an
// alpha of 255 where the pixel is wholly covered and of 0 elsewhere: it becomes opaque or stays.
constexpr std::size_t four = 4;

[[gnu::always_inline]] inline __m128i blend_lanes(__m128i under, __m128i alpha, __m128i ink) {
  const __m128i sum =
      _mm_add_epi16(_mm_mullo_epi16(ink, alpha), _mm_mullo_epi16(under, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
  return _mm_mulhi_epu16(_mm_add_epi16(sum, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

__m128i ink_lanes(Ink ink) { return _mm_set_epi16(255, ink.b, ink.g, ink.r, 255, ink.b, ink.g, ink.r); }

// Four pixels as blended with four alphas (the pixels' colour lanes, then their alpha lanes, in
// the low eight 16-bit lanes of `alphas`); not stored.
[[gnu::always_inline]] inline __m128i blend_four(const std::uint8_t* pixels, __m128i alphas, __m128i ink) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low_pairs = _mm_unpacklo_epi32(alphas, alphas);
  const __m128i high_pairs = _mm_unpackhi_epi32(alphas, alphas);
  constexpr int colour_then_alpha = _MM_SHUFFLE(1, 0, 0, 0);
  const __m128i low_alphas = _mm_shufflehi_epi16(_mm_shufflelo_epi16(low_pairs, colour_then_alpha), colour_then_alpha);
  const __m128i high_alphas =
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(high_pairs, colour_then_alpha), colour_then_alpha);
  const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  const __m128i low = blend_lanes(_mm_unpacklo_epi8(under, zero), low_alphas, ink);
  const __m128i high = blend_lanes(_mm_unpackhi_epi8(under, zero), high_alphas, ink);
  return _mm_packus_epi16(low, high);
}

void store_four(std::uint8_t* pixels, __m128i blended) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), blended);
}

// Four coverages' alphas, each followed by its alpha lane's: 255 where it is whole, else 0. An
// opaque ink's alpha is the coverage itself, which is what dividing it out again gives.
__m128i alphas_of(std::uint32_t coverages, std::uint8_t ink_alpha) {
  __m128i alphas = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(coverages)), _mm_setzero_si128());
  if (ink_alpha != 255) {
    const __m128i scaled = _mm_add_epi16(_mm_mullo_epi16(alphas, _mm_set1_epi16(ink_alpha)), _mm_set1_epi16(128));
    alphas = _mm_mulhi_epu16(scaled, _mm_set1_epi16(257));
  }
  const __m128i full = _mm_set1_epi16(255);
  return _mm_unpacklo_epi16(alphas, _mm_and_si128(_mm_cmpeq_epi16(alphas, full), full));
}

std::uint32_t four_coverages(const std::uint8_t* covered) {
  std::uint32_t coverages = 0;
  std::memcpy(&coverages, covered, sizeof coverages);
  return coverages;
}

// A row that is no whole number of fours ends on four pixels that overlap the last whole four:
// they are blended first, from the row as it was, and stored last, over pixels that the loop gave
// the same values.
void blend_covered(std::uint8_t* out, const std::uint8_t* covered, std::size_t count, Ink ink) {
  if (count < four) {
    blend_covered_by_pixel(out, covered, count, ink);
    return;
  }
  const __m128i lanes = ink_lanes(ink);
  const std::size_t last = count - four;
  const std::uint32_t last_coverages = count % four != 0 ? four_coverages(covered + last) : 0U;
  const __m128i last_four =
      last_coverages != 0 ? blend_four(out + last * 4, alphas_of(last_coverages, ink.a), lanes) : __m128i{};
  for (std::size_t i = 0; i + four <= count; i += four) {
    const std::uint32_t coverages = four_coverages(covered + i);
    if (coverages != 0) store_four(out + i * 4, blend_four(out + i * 4, alphas_of(coverages, ink.a), lanes));
  }
  if (last_coverages != 0) store_four(out + last * 4, last_four);
}

// Under 255, the alpha lanes' alpha is 0: every pixel keeps its alpha byte.
void blend_flat(std::uint8_t* out, std::size_t count, Ink ink, std::uint32_t alpha) {
  if (count < four) {
    blend_flat_by_pixel(out, count, ink, alpha);
    return;
  }
  const __m128i lanes = ink_lanes(ink);
  const auto a = static_cast<std::int16_t>(alpha);
  const __m128i alphas = _mm_set_epi16(0, a, 0, a, 0, a, 0, a);
  const std::size_t last = count - four;
  const __m128i last_four = blend_four(out + last * 4, alphas, lanes);
  for (std::size_t i = 0; i + four <= count; i += four) store_four(out + i * 4, blend_four(out + i * 4, alphas, lanes));
  store_four(out + last * 4, last_four);
}

#else

void blend_covered(std::uint8_t* out, const std::uint8_t* covered, std::size_t count, Ink ink) {
  blend_covered_by_pixel(out, covered, count, ink);
}

void blend_flat(std::uint8_t* out, std::size_t count, Ink ink, std::uint32_t alpha) {
  blend_flat_by_pixel(out, count, ink, alpha);
}

#endif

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

void Painter::move(const PixelRect& to, PixelOffset by) {
  const PixelRect target = to.intersect(bounds()).intersect(bounds().moved(by));
  if (target.empty() || by == PixelOffset{}) return;
  const auto stride = static_cast<std::ptrdiff_t>(picture_.width) * 4;
  const std::ptrdiff_t from = -static_cast<std::ptrdiff_t>(by.y) * stride - std::ptrdiff_t{by.x} * 4;
  const auto row_bytes = static_cast<std::size_t>(target.width()) * 4U;
  // Rows are taken in the order that reads each one before it is written over.
  const int step = by.y > 0 ? -1 : 1;
  const int y = by.y > 0 ? target.y1 - 1 : target.y0;
  std::uint8_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride + std::ptrdiff_t{target.x0} * 4;
  for (int left = target.height(); left > 0; --left, row += step * stride) std::memmove(row, row + from, row_bytes);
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
  if (x1 > x0) blend_flat(out, static_cast<std::size_t>(x1 - x0), ink, alpha);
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
