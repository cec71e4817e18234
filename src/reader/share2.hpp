#pragma once
// The verse selection bar: selection mode, the share text and the share lock.

#include <cstdint>
#include <string>

#include "player/Controller.hpp"

namespace reader {

class share2 final : public player::Controller {
 public:
  static inline bool compartilhamento = false;  // selection mode is on
  static inline std::string compartilhar;       // the share text being composed
  static inline std::int32_t trava = 0;         // 1 from a share request until the bar closes
};

}  // namespace reader
