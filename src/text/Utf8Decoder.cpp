#include "text/Utf8Decoder.hpp"

#include <optional>

namespace text {
namespace {

// What a lead byte says about its sequence. The allowed range of the first continuation byte is
// narrower than 80..BF for some leads: that is where overlong forms, surrogates and code points
// past U+10FFFF are turned away.
struct Sequence {
  int continuation_bytes;
  char32_t lead_bits;
  unsigned char first_min;
  unsigned char first_max;
};

std::optional<Sequence> sequence_of(unsigned char lead) {
  if (lead < 0x80) return Sequence{0, lead, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return Sequence{1, lead & 0x1FU, 0x80, 0xBF};
  if (lead == 0xE0) return Sequence{2, 0x0, 0xA0, 0xBF};
  if (lead == 0xED) return Sequence{2, 0xD, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return Sequence{2, lead & 0x0FU, 0x80, 0xBF};
  if (lead == 0xF0) return Sequence{3, 0x0, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return Sequence{3, lead & 0x07U, 0x80, 0xBF};
  if (lead == 0xF4) return Sequence{3, 0x4, 0x80, 0x8F};
  return std::nullopt;
}

}  // namespace

char32_t Utf8Decoder::next() {
  const auto byte_at = [this](std::size_t index) { return static_cast<unsigned char>(text_[index]); };
  const std::optional<Sequence> sequence = sequence_of(byte_at(position_++));
  if (!sequence) return replacement;
  char32_t code_point = sequence->lead_bits;
  for (int index = 0; index < sequence->continuation_bytes; ++index) {
    if (at_end()) return replacement;
    const unsigned char byte = byte_at(position_);
    const unsigned char min = index == 0 ? sequence->first_min : 0x80;
    const unsigned char max = index == 0 ? sequence->first_max : 0xBF;
    // The offending byte is left unread: it may start the next sequence.
    if (byte < min || byte > max) return replacement;
    code_point = (code_point << 6U) | (byte & 0x3FU);
    ++position_;
  }
  return code_point;
}

}  // namespace text
