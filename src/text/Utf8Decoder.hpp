#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// Reads the code points of a UTF-8 text one at a time. Bytes that are not well-formed UTF-8 read
// as U+FFFD, one for each maximal ill-formed subpart (the practice Unicode recommends), so a
// damaged text still shows every character around the damage and never stops the reader.
class Utf8Decoder {
 public:
  static constexpr char32_t replacement = U'\uFFFD';

  explicit Utf8Decoder(std::string_view text) : text_(text) {}

  [[nodiscard]] bool at_end() const { return position_ >= text_.size(); }
  // The byte offset of the code point that next() reads.
  [[nodiscard]] std::size_t position() const { return position_; }
  // Must not be called at the end.
  char32_t next();

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace text
