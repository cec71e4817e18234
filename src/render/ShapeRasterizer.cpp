#include "render/ShapeRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace render {
namespace {

using player::Vec2;

constexpr int tile_size = 8;
constexpr int smallest_tile = tile_size / 2;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A signed distance in pixels turned into how much of a pixel it covers: a one-pixel ramp
// centred on the edge.
std::uint8_t coverage(float distance_in_pixels) {
  const float share = std::clamp(0.5F - distance_in_pixels, 0.0F, 1.0F);
  return static_cast<std::uint8_t>(share * 255.0F + 0.5F);
}

}  // namespace

void ShapeRasterizer::draw(const player::Affine& world, const player::Rect& local, const SpriteShape& shape, Ink body,
                           Ink accent) {
  draw_in_pixels(mapping_.pixel_from_canvas().then(world), local, shape, body, accent);
}

void ShapeRasterizer::draw_in_pixels(const player::Affine& pixel_from_local, const player::Rect& local,
                                     const SpriteShape& shape, Ink body, Ink accent) {
  const float determinant = pixel_from_local.a * pixel_from_local.d - pixel_from_local.b * pixel_from_local.c;
  if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12F) return;
  const PixelRect whole = CanvasMapping::bounds_in_pixels(pixel_from_local, local).grown(1.0F).covering();
  const PixelRect shown = whole.intersect(painter_.clip());
  if (shown.empty()) return;

  const ShapeCache::Key key{shape, pixel_from_local, local};
  if (const ShapeCache::Coverage* kept = cache_.find(key)) {
    blend(*kept, shown, body, accent);
    return;
  }
  const bool keep = ShapeCache::keeps(whole, shape.has_accent());
  ShapeCache::Coverage worked{.area = keep ? whole : shown, .body = {}, .accent = {}};
  const auto pixels = static_cast<std::size_t>(worked.area.area());
  worked.body.assign(pixels, 0);
  if (shape.has_accent()) worked.accent.assign(pixels, 0);

  const player::Affine local_from_pixel = pixel_from_local.inverse();
  cover({
      .shape = shape,
      .local_from_pixel = local_from_pixel,
      .centre = local.center(),
      .pixel =
          std::max(length({local_from_pixel.a, local_from_pixel.c}), length({local_from_pixel.b, local_from_pixel.d})),
      .out = worked,
  });
  blend(keep ? cache_.add(key, std::move(worked)) : worked, shown, body, accent);
}

void ShapeRasterizer::cover(const Pass& pass) {
  const PixelRect& area = pass.out.area;
  const player::Affine& back = pass.local_from_pixel;
  if (pass.shape.straight_half_height() >= 0.0F && back.b == 0.0F && back.c == 0.0F) {
    cover_by_rows(pass);
    return;
  }
  for (int y = area.y0; y < area.y1; y += tile_size) {
    for (int x = area.x0; x < area.x1; x += tile_size) {
      cover_tile(pass, {x, y, std::min(x + tile_size, area.x1), std::min(y + tile_size, area.y1)});
    }
  }
}

void ShapeRasterizer::cover_tile(const Pass& pass, const PixelRect& tile) {
  const Vec2 middle{static_cast<float>(tile.x0 + tile.x1) / 2.0F, static_cast<float>(tile.y0 + tile.y1) / 2.0F};
  const SpriteShape::Distance at_middle = pass.shape.distance(pass.local_from_pixel.apply(middle) - pass.centre);
  // The farthest any pixel centre of the tile lies from its middle, plus the edge ramp.
  const float reach = static_cast<float>(std::max(tile.width(), tile.height())) * pass.pixel * 0.7072F + pass.pixel;
  const auto cover_of = [reach](float distance) {
    if (distance > reach) return Cover::none;
    return distance < -reach ? Cover::whole : Cover::part;
  };
  const Cover body = cover_of(at_middle.body);
  const Cover accent = pass.shape.has_accent() ? cover_of(at_middle.accent) : Cover::none;
  if (body == Cover::part || accent == Cover::part) {
    // A tile astride an edge is tried again by quarters, which finds the inside of a thin shape
    // (a scroll bar's pill) that a whole tile cannot.
    if (tile.width() > smallest_tile && tile.height() > smallest_tile) {
      const int x = (tile.x0 + tile.x1) / 2;
      const int y = (tile.y0 + tile.y1) / 2;
      for (const PixelRect& quarter : {PixelRect{tile.x0, tile.y0, x, y}, PixelRect{x, tile.y0, tile.x1, y},
                                       PixelRect{tile.x0, y, x, tile.y1}, PixelRect{x, y, tile.x1, tile.y1}}) {
        cover_tile(pass, quarter);
      }
      return;
    }
    cover_tile_pixels(pass, tile);
    return;
  }
  fill_tile(tile, body, pass, pass.out.body);
  fill_tile(tile, accent, pass, pass.out.accent);
}

void ShapeRasterizer::fill_tile(const PixelRect& tile, Cover cover, const Pass& pass,
                                std::vector<std::uint8_t>& plane) {
  if (cover != Cover::whole) return;
  for (int y = tile.y0; y < tile.y1; ++y) {
    std::memset(plane.data() + pass.out.index(tile.x0, y), 255, static_cast<std::size_t>(tile.width()));
  }
}

void ShapeRasterizer::cover_tile_pixels(const Pass& pass, const PixelRect& tile) {
  for (int y = tile.y0; y < tile.y1; ++y) cover_row_pixels(pass, y, tile.x0, tile.x1);
}

void ShapeRasterizer::cover_row_pixels(const Pass& pass, int y, int x0, int x1) {
  const float per_pixel = 1.0F / pass.pixel;
  const bool accent = pass.shape.has_accent();
  ShapeCache::Coverage& out = pass.out;
  const std::size_t at = out.index(x0, y);
  // Each centre is taken back on its own rather than stepped to from the tile's edge, so that
  // where the tile starts changes no pixel.
  for (int x = x0; x < x1; ++x) {
    const Vec2 centre{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
    const SpriteShape::Distance distance = pass.shape.distance(pass.local_from_pixel.apply(centre) - pass.centre);
    const std::size_t index = at + static_cast<std::size_t>(x - x0);
    out.body[index] = coverage(distance.body * per_pixel);
    if (accent) out.accent[index] = coverage(distance.accent * per_pixel);
  }
}

// An upright pill's rows beside its straight sides all hold the same distances, and so the same
// coverage: the first is worked out and copied to the others; its ends are worked out pixel by
// pixel. The height of a row's centres is taken back as each pixel's is, so a row is straight
// exactly when each of its pixels is.
void ShapeRasterizer::cover_by_rows(const Pass& pass) {
  const PixelRect& area = pass.out.area;
  const float straight = pass.shape.straight_half_height();
  const auto width = static_cast<std::size_t>(area.width());
  std::vector<std::uint8_t>& body = pass.out.body;
  std::optional<std::size_t> first_straight;
  for (int y = area.y0; y < area.y1; ++y) {
    const Vec2 centre{static_cast<float>(area.x0) + 0.5F, static_cast<float>(y) + 0.5F};
    const float height = (pass.local_from_pixel.apply(centre) - pass.centre).y;
    const bool beside_sides = std::abs(height) - straight <= 0.0F;
    const std::size_t at = pass.out.index(area.x0, y);
    if (beside_sides && first_straight) {
      std::memcpy(body.data() + at, body.data() + *first_straight, width);
      continue;
    }
    cover_row_pixels(pass, y, area.x0, area.x1);
    if (beside_sides) first_straight = at;
  }
}

// The body, then the accent over it: each pixel takes them in the order a tile did. The painter's
// clip keeps them to the area's columns.
void ShapeRasterizer::blend(const ShapeCache::Coverage& coverage, const PixelRect& area, Ink body, Ink accent) {
  const PixelRect& all = coverage.area;
  const std::size_t first = coverage.index(all.x0, area.y0);
  const std::size_t count = static_cast<std::size_t>(all.width()) * static_cast<std::size_t>(area.height());
  painter_.blend_rows(all.x0, area.y0, all.width(), std::span(coverage.body).subspan(first, count), body);
  if (!coverage.accent.empty())
    painter_.blend_rows(all.x0, area.y0, all.width(), std::span(coverage.accent).subspan(first, count), accent);
}

}  // namespace render
