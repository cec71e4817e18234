// Reading aloud below the app: the speech thread's order of lines and its stop, WAV files as
// written, and one real synthesis with the Portuguese voice, whose library is opened on first use.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#if GENESIS_TEST_ESPEAK
#include "platform/speech/EspeakLibrary.hpp"
#endif
#include "platform/speech/SilentOutput.hpp"
#include "platform/speech/SpeechWorker.hpp"
#include "platform/speech/SystemVoice.hpp"
#include "platform/speech/WavFile.hpp"
#include "support/ScratchDirectory.hpp"

namespace speech {
namespace {

// A voice that says each text as one sample a character, at 1000 samples a second.
class CharacterVoice final : public Synthesizer {
 public:
  int sample_rate() override { return 1000; }
  // Hands over the whole text as one piece, so "abc" gives three samples. The callback's answer is
  // not used.
  void synthesize(std::string_view text, int /*words_per_minute*/, const Piece& piece) override {
    const std::vector<std::int16_t> samples(text.size(), 7);
    piece(samples);
  }
};

// Fails as soon as playing begins, so the other two methods have nothing to do.
class FailingOutput final : public AudioOutput {
 public:
  void begin(int /*sample_rate*/) override { throw SpeechError("no sound device"); }
  void write(std::span<const std::int16_t> /*samples*/) override {}
  void finish(const std::atomic<bool>& /*stop*/) override {}
};

// Gathers what the listener is told. Events are added under the lock because they come from the
// speech thread; the tests read them without it, but only after wait has returned.
struct Heard {
  std::mutex mutex;
  std::vector<std::string> events;
  void add(std::string event) {
    const std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
};

// The callbacks hold a reference to heard, which is declared after the worker and so destroyed
// before it. A test must therefore wait for the reading to end before it returns.
player::Speech::Listener listener(Heard& heard) {
  return {[&heard](std::size_t i) { heard.add("started " + std::to_string(i)); }, [&heard] { heard.add("finished"); },
          [&heard](const std::string& why) { heard.add("failed: " + why); }};
}

// The texts have 3, 2 and 1 characters, six in all. The events give a line's place in this list,
// from 0.
std::vector<player::Speech::Line> three_lines() { return {{3, 5, "abc"}, {3, 2, "de"}, {3, 9, "f"}}; }

TEST(SpeechWorker, ReadsTheLinesInOrderAndKeepsTheirAudio) {
  SpeechWorker worker(std::make_unique<CharacterVoice>(), std::make_unique<SilentOutput>());
  Heard heard;
  worker.speak(three_lines(), 160, listener(heard));
  worker.wait();
  EXPECT_EQ(heard.events, (std::vector<std::string>{"started 0", "started 1", "started 2", "finished"}));
  const SpeechWorker::Recording reading = worker.last_reading();
  EXPECT_EQ(reading.sample_rate, 1000);
  // One sample for each of the six characters, so the recording joins all three lines.
  EXPECT_EQ(reading.samples.size(), 6U);
}

TEST(SpeechWorker, AnOutputThatCannotPlayEndsTheReadingWithItsReason) {
  SpeechWorker worker(std::make_unique<CharacterVoice>(), std::make_unique<FailingOutput>());
  Heard heard;
  worker.speak(three_lines(), 160, listener(heard));
  worker.wait();
  // The first line is announced before the output fails. After that neither the other lines nor a
  // finish is reported.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"started 0", "failed: no sound device"}));
}

TEST(SpeechWorker, AStoppedReadingIsHeardNoMore) {
  SpeechWorker worker(std::make_unique<CharacterVoice>(), std::make_unique<SilentOutput>());
  Heard heard;
  worker.speak(three_lines(), 160, listener(heard));
  // The speech thread may have read none, some or all of the lines by now, so the test makes no
  // claim about the events before the last.
  worker.stop();
  // With no lines to announce, this reading reports only its finish.
  worker.speak({}, 160, listener(heard));  // a fresh reading after a stop is heard again
  worker.wait();
  ASSERT_FALSE(heard.events.empty());
  EXPECT_EQ(heard.events.back(), "finished");
}

TEST(WavFile, WritesAPcmHeaderAndTheSamples) {
  support::ScratchDirectory scratch;
  const auto file = scratch.path() / "speech.wav";
  const std::vector<std::int16_t> samples{1, -2, 300};
  WavFile::write(file, 22050, samples);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A header of 44 bytes, then three samples of two bytes each.
  ASSERT_EQ(bytes.size(), 44U + 6U);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(bytes.substr(36, 4), "data");
  // The sample rate is stored low byte first: 22050 is 0x5622, so byte 24 holds 0x22 and byte 25
  // holds 0x56. The casts keep a signed char from turning negative.
  EXPECT_EQ(static_cast<unsigned char>(bytes[24]) | (static_cast<unsigned char>(bytes[25]) << 8U), 22050 & 0xFFFF);
  // The low byte of the data size, which counts bytes and not samples.
  EXPECT_EQ(static_cast<unsigned char>(bytes[40]), 6U);
  EXPECT_EQ(static_cast<unsigned char>(bytes[44]), 1U);
}

#if GENESIS_TEST_ESPEAK
// Genesis 1:3 at 160 words a minute: eight words, a pause or two; a couple of seconds of audio.
TEST(SystemVoice, ReadsAShortVerseInAPlausibleTime) {
  std::unique_ptr<Synthesizer> voice = system_voice();
  ASSERT_NE(voice, nullptr);
  std::size_t samples = 0;
  // The audio may come in several pieces, so their sizes are added up.
  voice->synthesize("E disse Deus: Haja luz; e houve luz.", 160, [&samples](std::span<const std::int16_t> piece) {
    samples += piece.size();
    return true;
  });
  const double seconds = static_cast<double>(samples) / voice->sample_rate();
  // Eight words at 160 a minute take about 3 seconds. The bounds are wide because pauses and the
  // voice's real pace vary.
  EXPECT_GT(seconds, 1.2);
  EXPECT_LT(seconds, 6.0);
}

TEST(SystemVoice, ALibraryThatCannotBeOpenedIsReportedWithTheLoadersReason) {
  try {
    // Opening happens in the constructor, so no library object exists once it throws.
    const EspeakLibrary library("libespeak-ng-absent.so.1");
    FAIL() << "an absent library was opened";
  } catch (const SpeechError& failure) {
    // The message has to name the library, so that a user can tell which one is absent.
    EXPECT_NE(std::string(failure.what()).find("cannot be loaded: libespeak-ng-absent.so.1"), std::string::npos)
        << failure.what();
  }
}
#endif

}  // namespace
}  // namespace speech
