#pragma once
// The platform's screen saver (or a phone's screen timeout), which a page for reading holds off
// while it is shown.

namespace player {

class ScreenSaver {
 public:
  virtual ~ScreenSaver() = default;

  // True: the screen stays on while the app runs; false: the system's own rule applies again.
  virtual void hold_off(bool held) = 0;
};

}  // namespace player
