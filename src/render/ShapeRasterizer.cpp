#include "render/ShapeRasterizer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
  const PixelRect area =
      CanvasMapping::bounds_in_pixels(pixel_from_local, local).grown(1.0F).covering().intersect(painter_.clip());
  if (area.empty()) return;

  const player::Affine local_from_pixel = pixel_from_local.inverse();
  const Pass pass{
      .shape = shape,
      .local_from_pixel = local_from_pixel,
      .centre = local.center(),
      .pixel =
          std::max(length({local_from_pixel.a, local_from_pixel.c}), length({local_from_pixel.b, local_from_pixel.d})),
      .body = body,
      .accent = accent,
  };
  for (int y = area.y0; y < area.y1; y += tile_size) {
    for (int x = area.x0; x < area.x1; x += tile_size) {
      draw_tile(pass, {x, y, std::min(x + tile_size, area.x1), std::min(y + tile_size, area.y1)});
    }
  }
}

void ShapeRasterizer::draw_tile(const Pass& pass, const PixelRect& tile) {
  const Vec2 middle{static_cast<float>(tile.x0 + tile.x1) / 2.0F, static_cast<float>(tile.y0 + tile.y1) / 2.0F};
  const SpriteShape::Distance at_middle = pass.shape.distance(pass.local_from_pixel.apply(middle) - pass.centre);
  // The farthest any pixel centre of the tile lies from its middle, plus the edge ramp.
  const float reach = static_cast<float>(std::max(tile.width(), tile.height())) * pass.pixel * 0.7072F + pass.pixel;
  const auto cover = [reach](float distance) {
    if (distance > reach) return Cover::none;
    return distance < -reach ? Cover::whole : Cover::part;
  };
  const Cover body = cover(at_middle.body);
  const Cover accent = cover(at_middle.accent);
  if (body == Cover::part || accent == Cover::part) {
    // A tile astride an edge is tried again by quarters, which finds the inside of a thin shape
    // (a scroll bar's pill) that a whole tile cannot.
    if (tile.width() > smallest_tile && tile.height() > smallest_tile) {
      const int x = (tile.x0 + tile.x1) / 2;
      const int y = (tile.y0 + tile.y1) / 2;
      for (const PixelRect& quarter : {PixelRect{tile.x0, tile.y0, x, y}, PixelRect{x, tile.y0, tile.x1, y},
                                       PixelRect{tile.x0, y, x, tile.y1}, PixelRect{x, y, tile.x1, tile.y1}}) {
        draw_tile(pass, quarter);
      }
      return;
    }
    draw_tile_pixels(pass, tile);
    return;
  }
  fill_tile(tile, body, pass.body);
  fill_tile(tile, accent, pass.accent);
}

void ShapeRasterizer::fill_tile(const PixelRect& tile, Cover cover, Ink ink) {
  if (cover == Cover::whole) painter_.blend(tile, ink);
}

void ShapeRasterizer::draw_tile_pixels(const Pass& pass, const PixelRect& tile) {
  std::array<std::uint8_t, tile_size> body{};
  std::array<std::uint8_t, tile_size> accent{};
  const auto width = static_cast<std::size_t>(tile.width());
  const float per_pixel = 1.0F / pass.pixel;
  for (int y = tile.y0; y < tile.y1; ++y) {
    // Each centre is taken back on its own rather than stepped to from the tile's edge, so that
    // where the tile starts changes no pixel.
    for (std::size_t i = 0; i < width; ++i) {
      const Vec2 centre{static_cast<float>(tile.x0) + static_cast<float>(i) + 0.5F, static_cast<float>(y) + 0.5F};
      const SpriteShape::Distance distance = pass.shape.distance(pass.local_from_pixel.apply(centre) - pass.centre);
      body[i] = coverage(distance.body * per_pixel);
      accent[i] = coverage(distance.accent * per_pixel);
    }
    painter_.blend_row(tile.x0, y, std::span(body).first(width), pass.body);
    if (pass.shape.has_accent()) painter_.blend_row(tile.x0, y, std::span(accent).first(width), pass.accent);
  }
}

}  // namespace render
