#pragma once
// A 64-bit digest of values fed to it one by one, a whole 64-bit word a step (each word mixed in
// by a multiplication and a shift of the kind splitmix64 ends with): what tells whether an item
// of one picture looks as it did in the last. A picture records a few hundred of them, so a
// step costs three operations rather than one a byte.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "player/Math.hpp"

namespace render {

class Digest {
 public:
  // Long texts go through the standard library's string hash, many bytes a step.
  Digest& add(std::string_view bytes) {
    return add(static_cast<std::uint64_t>(bytes.size())).add(std::uint64_t{std::hash<std::string_view>{}(bytes)});
  }
  Digest& add(std::uint64_t value) {
    value_ = (value_ ^ value) * 0xbf58476d1ce4e5b9ULL;
    value_ ^= value_ >> 31U;
    return *this;
  }
  // By its bits (the browser build's standard library has no bit_cast yet).
  Digest& add(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(std::uint64_t{bits});
  }
  Digest& add(const player::Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  Digest& add(const player::Rect& r) { return add(r.x).add(r.y).add(r.width).add(r.height); }
  Digest& add(const player::Affine& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }

  [[nodiscard]] std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace render
