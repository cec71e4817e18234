#pragma once
// A 64-bit digest of values fed to it one by one (FNV-1a over their bytes): what tells whether
// an item of one picture looks as it did in the last.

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
    for (int shift = 0; shift < 64; shift += 8) mix(static_cast<std::uint8_t>(value >> shift));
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
  void mix(std::uint8_t byte) {
    value_ ^= byte;
    value_ *= 0x100000001b3ULL;
  }

  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace render
