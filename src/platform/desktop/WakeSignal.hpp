#pragma once
// A signal that any thread can raise to end the main loop's wait between frames: a descriptor
// that becomes readable when raised, to be watched beside the window system's socket.

namespace desktop {

class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // None (-1) when the system would not give one; raising it then does nothing.
  [[nodiscard]] int descriptor() const { return descriptor_; }
  // From any thread.
  void raise() const;
  // Takes the raised state away again, after a wait that it ended.
  void clear() const;

 private:
  int descriptor_;
};

}  // namespace desktop
