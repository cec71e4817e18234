/*
 * Folds UTF-8 text to plain lower-case bytes while recording, in step with them, where each byte
 * came from and with what accent. fold decodes one character at a time and passes its folded form
 * to append, the one place that adds folded bytes, so the string and its tables stay aligned index
 * by index. The other public methods only read that result: they turn folded positions back into
 * original ones, test word edges and compare the accents of two folded texts.
 */
#include "app/search/FoldedText.hpp"

#include <array>

namespace search {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

struct CodePoint {
  char32_t value;
  std::size_t length;  // bytes read; 1 for a byte that starts no well-formed sequence
  bool valid;
};

bool continuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// Reads the character at `at`, which must lie inside the text. Every failure answers a length of
// 1, so the caller moves on one byte and tries again there. The bytes C3 A3, for example, give 3
// from the lead, then 3 << 6 | 0x23, which is U+00E3.
CodePoint decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80U) return {lead, 1, true};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2, value = lead & 0x1FU, least = 0x80;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3, value = lead & 0x0FU, least = 0x800;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4, value = lead & 0x07U, least = 0x10000;
  } else {
    return {0, 1, false};
  }
  // Checked before the loop, which would otherwise read past the end of a text cut off inside a
  // character.
  if (at + length > text.size()) return {0, 1, false};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!continuation(byte)) return {0, 1, false};
    value = (value << 6U) | (byte & 0x3FU);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // A value under `least` was written in more bytes than it needs: C0 80 gives 0, below 0x80, and
  // is refused.
  if (value < least || value > 0x10FFFF || surrogate) return {0, 1, false};
  return {value, length, true};
}

// U+00C0 to U+00FF without their accents, in lower case; "" keeps the character as it is.
constexpr std::array<std::string_view, 64> latin1{
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

bool combining_mark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

constexpr std::uint8_t no_accent = 0;
constexpr std::uint8_t other_accent = 1;

// The lower case of a Latin-1 letter from U+00C0 on.
std::uint8_t lower_latin1(char32_t c) {
  // Capitals lie 0x20 below their small letters, so 0xC3 becomes 0xE3; 0xDF and 0xFF fall outside
  // the range and stay as they are.
  const bool capital = c >= 0xC0 && c <= 0xDE && c != 0xD7;
  return static_cast<std::uint8_t>(capital ? c + 0x20 : c);
}

// A bare letter and a combining mark after it, as the accented Latin-1 letter they make.
struct Composition {
  char base;
  char32_t mark;
  std::uint8_t letter;
};
constexpr std::array<Composition, 27> compositions{{
    {'a', 0x300, 0xE0}, {'a', 0x301, 0xE1}, {'a', 0x302, 0xE2}, {'a', 0x303, 0xE3}, {'a', 0x308, 0xE4},
    {'a', 0x30A, 0xE5}, {'c', 0x327, 0xE7}, {'e', 0x300, 0xE8}, {'e', 0x301, 0xE9}, {'e', 0x302, 0xEA},
    {'e', 0x308, 0xEB}, {'i', 0x300, 0xEC}, {'i', 0x301, 0xED}, {'i', 0x302, 0xEE}, {'i', 0x308, 0xEF},
    {'n', 0x303, 0xF1}, {'o', 0x300, 0xF2}, {'o', 0x301, 0xF3}, {'o', 0x302, 0xF4}, {'o', 0x303, 0xF5},
    {'o', 0x308, 0xF6}, {'u', 0x300, 0xF9}, {'u', 0x301, 0xFA}, {'u', 0x302, 0xFB}, {'u', 0x308, 0xFC},
    {'y', 0x301, 0xFD}, {'y', 0x308, 0xFF},
}};

std::uint8_t composed(char base, std::uint8_t accent, char32_t mark) {
  // The table knows one mark to a letter, so a second mark gives other_accent whatever the first
  // one made.
  if (accent != no_accent) return other_accent;
  for (const Composition& c : compositions) {
    if (c.base == base && c.mark == mark) return c.letter;
  }
  return other_accent;
}

bool letter_or_digit(unsigned char byte) {
  // Callers look at a single byte, not a whole character, so each byte from 0x80 up counts as part
  // of a word.
  return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0x80U;
}
bool blank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0;
}

}  // namespace

FoldedText FoldedText::fold(std::string_view original) {
  FoldedText out;
  // Well-formed text never grows when folded, so these sizes suffice for it; a damaged byte turns
  // into three, and the buffers then grow by themselves.
  out.folded_.reserve(original.size());
  out.origin_.reserve(original.size() + 1);
  out.origin_end_.reserve(original.size() + 1);
  out.accent_.reserve(original.size());
  bool after_blank = false;
  for (std::size_t at = 0; at < original.size();) {
    const CodePoint c = decode(original, at);
    const std::size_t end = at + c.length;
    if (!c.valid) {
      out.append(replacement, at, end);
    } else if (blank(c.value)) {
      // A run keeps the range of its first blank: with two blanks between "a" and "b", the folded
      // blank maps to [1, 2) and "b" to [3, 4).
      if (!after_blank) out.append(" ", at, end);
    } else if (c.value < 0x80) {
      const char lower =
          c.value >= 'A' && c.value <= 'Z' ? static_cast<char>(c.value - 'A' + 'a') : static_cast<char>(c.value);
      out.append(std::string_view(&lower, 1), at, end);
    } else if (c.value >= 0xC0 && c.value <= 0xFF && !latin1[c.value - 0xC0].empty()) {
      // Both bytes of a form such as "ss" get the same range and accent, so a match on either one
      // marks the whole "ß".
      out.append(latin1[c.value - 0xC0], at, end, lower_latin1(c.value));
    } else if (!combining_mark(c.value)) {
      out.append(original.substr(at, c.length), at, end);
    } else if (!out.origin_end_.empty()) {
      // A mark belongs to the letter before it: a match of that letter marks the accent too.
      out.origin_end_.back() = static_cast<std::uint32_t>(end);
      // "a" followed by U+0303 gives 0xE3, the value the single character "ã" gets, so both
      // spellings answer a query alike.
      out.accent_.back() = composed(out.folded_.back(), out.accent_.back(), c.value);
    }
    after_blank = c.valid && blank(c.value);
    at = end;
  }
  // The closing entry lets the position just past the last folded byte map to the end of the
  // original.
  out.origin_.push_back(static_cast<std::uint32_t>(original.size()));
  out.origin_end_.push_back(static_cast<std::uint32_t>(original.size()));
  return out;
}

void FoldedText::append(std::string_view bytes, std::size_t original_at, std::size_t original_end,
                        std::uint8_t accent) {
  folded_ += bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    origin_.push_back(static_cast<std::uint32_t>(original_at));
    origin_end_.push_back(static_cast<std::uint32_t>(original_end));
    accent_.push_back(accent);
  }
}

std::size_t FoldedText::original_begin(std::size_t folded_begin) const { return origin_.at(folded_begin); }

std::size_t FoldedText::original_end(std::size_t folded_end) const {
  // An end is exclusive, so it is read from the byte before it: in "ção", folded to "cao", end 2
  // takes the end of "ã", offset 4.
  return folded_end == 0 ? origin_.at(0) : origin_end_.at(folded_end - 1);
}

bool FoldedText::word_start(std::size_t folded_at) const {
  return folded_at == 0 || !letter_or_digit(static_cast<unsigned char>(folded_[folded_at - 1]));
}

bool FoldedText::word_end(std::size_t folded_at) const {
  return folded_at >= folded_.size() || !letter_or_digit(static_cast<unsigned char>(folded_[folded_at]));
}

bool FoldedText::has_accents_of(std::size_t at, const FoldedText& query, std::size_t begin, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t wanted = query.accent_.at(begin + i);
    // "avó" wants 0xF3 on its last letter and so refuses "avô", which has 0xF4 there; "avo" wants
    // nothing and takes both.
    if (wanted != no_accent && accent_.at(at + i) != wanted) return false;
  }
  return true;
}

}  // namespace search
