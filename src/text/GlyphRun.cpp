/*
 * Turns UTF-8 text into a flat list of glyphs, each with its advance, its kerning against the
 * glyph before it, its kind, and the byte range it came from. Line feeds become entries with no
 * width; characters that take no room get no entry, so byte ranges can have gaps: in "a\r\nb" the
 * entries begin at 0, 2 and 3.
 */
#include "text/GlyphRun.hpp"

#include <optional>

#include "text/Utf8Decoder.hpp"

namespace text {
namespace {

bool takes_no_room(char32_t code_point) {
  return (code_point < 0x20 && code_point != U'\t' && code_point != U'\n') ||
         (code_point >= 0x7F && code_point < 0xA0) || (code_point >= 0x200B && code_point <= 0x200F) ||
         code_point == 0xFEFF;
}

// The spaces a line may break at; the no-break spaces (U+00A0, U+2007, U+202F) are not among them.
bool is_blank(char32_t code_point) {
  return code_point == U' ' || code_point == U'\t' || code_point == 0x1680 ||
         (code_point >= 0x2000 && code_point <= 0x200A && code_point != 0x2007) || code_point == 0x205F ||
         code_point == 0x3000;
}

std::uint32_t blank_glyph(Face& face, char32_t code_point) {
  // A tab goes straight to the space glyph, as does a blank the face has no glyph for.
  const std::uint32_t glyph = code_point == U'\t' ? Face::missing_glyph : face.glyph_index(code_point);
  return glyph != Face::missing_glyph ? glyph : face.glyph_index(U' ');
}

}  // namespace

void GlyphRun::shape(std::string_view text, Face& face) {
  glyphs_.clear();
  std::optional<std::uint32_t> previous;
  Utf8Decoder decoder(text);
  while (!decoder.at_end()) {
    const auto begin = static_cast<std::uint32_t>(decoder.position());
    const char32_t code_point = decoder.next();
    const auto length = static_cast<std::uint8_t>(decoder.position() - begin);
    if (code_point == U'\n') {
      glyphs_.push_back(Glyph{Face::missing_glyph, 0, 0, begin, length, Kind::line_feed});
      // Kerning does not reach across a line feed.
      previous.reset();
      continue;
    }
    // The previous glyph is left as it was, so two letters with a zero-width space between them
    // are still kerned as neighbours.
    if (takes_no_room(code_point)) continue;
    const bool blank = is_blank(code_point);
    const std::uint32_t glyph = blank ? blank_glyph(face, code_point) : face.glyph_index(code_point);
    const std::int32_t kerning = previous ? face.kerning(*previous, glyph) : 0;
    glyphs_.push_back(Glyph{glyph, face.advance(glyph), kerning, begin, length, blank ? Kind::blank : Kind::word});
    previous = glyph;
  }
}

}  // namespace text
