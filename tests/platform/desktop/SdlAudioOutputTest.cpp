// Reading aloud on SDL's audio: SDL is started and the device opened on the thread that asks for
// the reading (SDL's per-thread state set up on the speech thread would never be freed, which the
// sanitizer pass sees), and a machine without a device ends the reading with the reason.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "DummyVideo.hpp"
#include "platform/desktop/SdlAudioOutput.hpp"
#include "platform/speech/SpeechWorker.hpp"

namespace desktop {
namespace {

// A twentieth of a second of silence for every line.
class QuietVoice final : public speech::Synthesizer {
 public:
  int sample_rate() override { return 8000; }
  void synthesize(std::string_view /*text*/, int /*words_per_minute*/, const Piece& piece) override {
    const std::vector<std::int16_t> samples(400, 0);
    piece(samples);
  }
};

class SdlAudioOutputTest : public DummyVideo {
 protected:
  // How the reading of two lines on the named audio driver ends.
  std::string read_on(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    speech::SpeechWorker worker(std::make_unique<QuietVoice>(), std::make_unique<SdlAudioOutput>());
    std::promise<std::string> ended;
    worker.speak({{1, 1, "a"}, {1, 2, "b"}}, 160,
                 {{},
                  [&ended] { ended.set_value("finished"); },
                  [&ended](const std::string& why) { ended.set_value("failed: " + why); }});
    started_here_ = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    worker.wait();
    return ended.get_future().get();
  }
  bool started_here_ = false;
};

TEST_F(SdlAudioOutputTest, StartsSdlAudioOnTheCallingThreadAndPlaysTheReading) {
  EXPECT_EQ(read_on("dummy"), "finished");
  EXPECT_TRUE(started_here_);
}

TEST_F(SdlAudioOutputTest, ADriverThatCannotStartEndsTheReadingWithTheReason) {
  const std::string ended = read_on("no-such-driver");
  EXPECT_EQ(ended.rfind("failed: no sound device to read aloud on (", 0), 0U) << ended;
}

}  // namespace
}  // namespace desktop
