// genesis_bare_window FONT.ttf: the least a desktop program that shows text needs, for ./benchmark
// to weigh the reader's memory against: an SDL2 window of the reader's size that shows one
// paragraph set with FreeType, then waits until it is closed or killed.

#include <SDL.h>
#include <ft2build.h>

#include <cstdint>
#include <iostream>
#include <string_view>
#include FT_FREETYPE_H

namespace {

constexpr int width = 450;
constexpr int height = 810;
constexpr int pixel_size = 20;
constexpr std::string_view paragraph =
    "No princípio criou Deus os céus e a terra. E a terra estava desordenada e vazia, e as trevas "
    "estavam sobre a face do abismo, e o Espírito de Deus se movia sobre a face das águas.";

// Latin-1 only, which the paragraph keeps to.
char32_t next_letter(std::string_view text, std::size_t& at) {
  const auto first = static_cast<unsigned char>(text[at++]);
  if (first < 0x80 || at >= text.size()) return first;
  const auto second = static_cast<unsigned char>(text[at++]);
  return static_cast<char32_t>(((first & 0x1FU) << 6U) | (second & 0x3FU));
}

void draw_glyph(SDL_Surface& surface, const FT_Bitmap& bitmap, int left, int top) {
  auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + static_cast<int>(column);
      const int y = top + static_cast<int>(row);
      if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) continue;
      const std::uint8_t ink = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
      auto* pixel = reinterpret_cast<std::uint32_t*>(pixels + y * surface.pitch) + x;
      const auto shade = static_cast<std::uint8_t>(255 - ink);
      *pixel = SDL_MapRGB(surface.format, shade, shade, shade);
    }
  }
}

void set_paragraph(SDL_Surface& surface, FT_Face face) {
  SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 255, 255, 255));
  int pen_x = 16;
  int baseline = 40;
  for (std::size_t at = 0; at < paragraph.size();) {
    const char32_t letter = next_letter(paragraph, at);
    if (FT_Load_Char(face, letter, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const int advance = static_cast<int>(glyph->advance.x >> 6);
    if (letter == U' ' && pen_x > width - 150) {
      pen_x = 16;
      baseline += pixel_size * 3 / 2;
      continue;
    }
    draw_glyph(surface, glyph->bitmap, pen_x + glyph->bitmap_left, baseline - glyph->bitmap_top);
    pen_x += advance;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: genesis_bare_window FONT.ttf\n";
    return 2;
  }
  // As the reader does: without it SDL probes OpenGL, which loads Mesa for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "genesis_bare_window: " << SDL_GetError() << "\n";
    return 1;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0) {
    std::cerr << "genesis_bare_window: cannot read the font " << argv[1] << "\n";
    return 1;
  }
  // In the display's corner: the reader opens centred, and a window wholly beneath it is never
  // read by the display server, so its pixels would count as this process's alone.
  SDL_Window* window = SDL_CreateWindow("bare window", 0, 0, width, height, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    std::cerr << "genesis_bare_window: " << SDL_GetError() << "\n";
    return 1;
  }
  set_paragraph(*surface, face);
  SDL_UpdateWindowSurface(window);
  for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
