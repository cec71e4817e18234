#pragma once
// SDL's video subsystem (events come with it) for as long as this lives. Nothing else of SDL is
// started: audio, joysticks and sensors would each cost start-up time, and joysticks and
// sensors would turn SDL's event wait into polling.

namespace desktop {

class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // False when no video driver could start; SDL_GetError() tells why.
  [[nodiscard]] bool started() const { return started_; }

 private:
  bool started_;
};

}  // namespace desktop
