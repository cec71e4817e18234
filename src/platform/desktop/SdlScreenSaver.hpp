#pragma once
// The desktop's screen saver through SDL. SDL holds it off from the start of its video on; the
// runner lets it go at once, so that only the screens that ask keep the display awake.

#include "player/services/ScreenSaver.hpp"

namespace desktop {

class SdlScreenSaver final : public player::ScreenSaver {
 public:
  void hold_off(bool held) override;
};

}  // namespace desktop
