#pragma once
// SDL's video subsystem (events come with it) for as long as this lives. Nothing else of SDL is
// started: audio, joysticks and sensors would each cost start-up time, and joysticks and
// sensors would make SDL poll for their events.
//
// With no display SDL quietly falls back to drivers that draw into memory; the app would then
// run with no window anyone can see. Those count as no display unless SDL_VIDEODRIVER names
// one, as the tests do.

namespace desktop {

class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // False when no video driver that shows a window could start; SDL_GetError() tells why.
  [[nodiscard]] bool started() const { return started_; }

 private:
  static bool start();

  bool started_;
};

}  // namespace desktop
