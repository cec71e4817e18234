// Reading aloud from the selection bar, with a voice the test lets speak one line at a time: the
// order of the lines, the marking of the verse being read, a verse of another chapter, the rate,
// the second press that stops, a
// machine without a sound device, and the headless runner's lines and audio file.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "AppSession.hpp"
#include "app/reader/ouvir.hpp"
#include "app/reader/pagina2.hpp"
#include "platform/speech/SilentOutput.hpp"
#include "platform/speech/SpeechWorker.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using reader::pagina2;

// Says each line only once the test lets it, in pieces, so that a stop is heard at once; keeps
// the rate it was last asked for.
class GatedVoice final : public speech::Synthesizer {
 public:
  explicit GatedVoice(std::counting_semaphore<16>& gate) : gate_(gate) {}
  int sample_rate() override { return 1000; }
  void synthesize(std::string_view text, int words_per_minute, const Piece& piece) override {
    rate = words_per_minute;
    while (!gate_.try_acquire_for(std::chrono::milliseconds(1))) {
      if (!piece({})) return;
    }
    const std::vector<std::int16_t> samples(text.size(), 1);
    piece(samples);
  }

  std::atomic<int> rate{0};

 private:
  std::counting_semaphore<16>& gate_;
};

class NoSoundDevice final : public speech::AudioOutput {
 public:
  void begin(int /*sample_rate*/) override { throw speech::SpeechError("no sound device to read aloud on"); }
  void write(std::span<const std::int16_t> /*samples*/) override {}
  void finish(const std::atomic<bool>& /*stop*/) override {}
};

class ReadAloud : public ::testing::Test {
 protected:
  void SetUp() override {
    auto voice = std::make_unique<GatedVoice>(gate_);
    voice_ = voice.get();
    app_.host().services().speech = std::make_unique<speech::SpeechWorker>(
        std::move(voice), std::make_unique<speech::SilentOutput>(), [this](const player::Speech::Line& line) {
          const std::lock_guard lock(lines_mutex_);
          lines_.push_back(std::to_string(line.chapter) + ":" + std::to_string(line.verse));
        });
    app_.open_chapter(1);
    app_.play("tap Buttoncompartilhar\ntap Textcomp5\ntap Textcomp2\ntap Textcomp3");
  }

  player::Color colour(int verse) { return app_.get(pagina2::verse_name(verse)).get<player::Text>().color(); }
  std::string button_text() { return app_.get("ButtonOuvir").get_in_subtree<player::Text>().text(); }
  // Frames until the verse is marked, as the speech thread's news comes in its own time.
  bool frames_until_marked(int verse) {
    for (int i = 0; i < 2000; ++i) {
      app_.frames(1);
      if (colour(verse) == reading) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  bool frames_until_done() {
    for (int i = 0; i < 2000 && button_text() != "Ouvir"; ++i) {
      app_.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return button_text() == "Ouvir";
  }

  std::vector<std::string> lines_read() {
    const std::lock_guard lock(lines_mutex_);
    return lines_;
  }

  static constexpr player::Color reading{0.0F, 112.0F / 255.0F, 132.0F / 255.0F, 1.0F};
  support::ScratchDirectory data_;
  AppSession app_{data_.path()};
  std::counting_semaphore<16> gate_{0};
  GatedVoice* voice_ = nullptr;  // held by the speech worker
  std::mutex lines_mutex_;
  std::vector<std::string> lines_;  // "chapter:verse" of each line read; chapter 0 for one not on show
};

TEST_F(ReadAloud, ReadsTheSelectedVersesInSelectionOrderMarkingEachInTurn) {
  app_.play("tap ButtonOuvir");
  EXPECT_EQ(button_text(), "Parar");
  for (const int verse : {5, 2, 3}) {
    ASSERT_TRUE(frames_until_marked(verse)) << verse;
    for (const int other : {5, 2, 3}) {
      if (other != verse) {
        EXPECT_EQ(colour(other), pagina2::selected_color) << "verse " << other << " while " << verse;
      }
    }
    gate_.release();
  }
  ASSERT_TRUE(frames_until_done());
  for (const int verse : {5, 2, 3}) EXPECT_EQ(colour(verse), pagina2::selected_color);
}

// Verses selected in chapter 1 and one in chapter 2 after a step: those of chapter 1 are read
// with no chapter, since the page no longer shows them.
TEST_F(ReadAloud, AVerseOfAnotherChapterIsReadWithoutAChapter) {
  app_.play("key right");
  app_.finish_build();
  app_.play("tap Textcomp4\ntap ButtonOuvir");
  gate_.release(4);
  ASSERT_TRUE(frames_until_done());
  EXPECT_EQ(lines_read(), (std::vector<std::string>{"0:5", "0:2", "0:3", "2:4"}));
}

// The rate in words a minute comes from the design's field, held within 80 to 450.
TEST_F(ReadAloud, ReadsAtTheDesignsRateHeldWithinItsBounds) {
  reader::ouvir* controller = nullptr;
  for (const auto& c : app_.get("Leitura").controllers()) {
    if (auto* typed = dynamic_cast<reader::ouvir*>(c.get())) controller = typed;
  }
  ASSERT_NE(controller, nullptr);
  for (const auto& [designed, used] : {std::pair{300, 300}, std::pair{50, 80}, std::pair{1000, 450}}) {
    controller->preset("velocidade", std::int64_t{designed});
    app_.play("tap ButtonOuvir");
    gate_.release(3);
    ASSERT_TRUE(frames_until_done());
    EXPECT_EQ(voice_->rate, used) << designed;
  }
}

TEST_F(ReadAloud, ASecondPressStopsTheReading) {
  app_.play("tap ButtonOuvir");
  ASSERT_TRUE(frames_until_marked(5));
  app_.play("tap ButtonOuvir\nframes 2");
  EXPECT_EQ(button_text(), "Ouvir");
  EXPECT_EQ(colour(5), pagina2::selected_color);
  gate_.release(3);  // news of the stopped reading would come now; none does
  app_.frames(5);
  EXPECT_EQ(colour(2), pagina2::selected_color);
}

TEST_F(ReadAloud, ClosingTheBarStopsTheReading) {
  app_.play("tap ButtonOuvir");
  ASSERT_TRUE(frames_until_marked(5));
  app_.play("tap Buttonsair\nframes 1");
  EXPECT_EQ(button_text(), "Ouvir");
  EXPECT_EQ(colour(5), pagina2::verse_color(1.0F));
}

// Without a sound device, or without any voice, the button says so for two seconds, the reason
// is one error line, and the app goes on.
TEST(ReadAloudWithoutSound, SaysSemSomForAMomentLogsOneErrorLineAndTheAppGoesOn) {
  struct Case {
    const char* what;
    bool voice;
    const char* error;
  };
  const Case cases[] = {
      {"no sound device", true, "reading aloud stopped: no sound device to read aloud on"},
      {"no voice", false, "reading aloud cannot start: this program has no voice to read aloud with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    support::ScratchDirectory data;
    AppSession app(data.path());
    std::counting_semaphore<16> gate{16};
    app.host().services().speech = c.voice ? std::make_unique<speech::SpeechWorker>(std::make_unique<GatedVoice>(gate),
                                                                                    std::make_unique<NoSoundDevice>())
                                           : nullptr;
    const auto button_text = [&app] { return app.get("ButtonOuvir").get_in_subtree<player::Text>().text(); };
    app.open_chapter(1);
    app.play("tap Buttoncompartilhar\ntap Textcomp1");
    const std::size_t mark = app.mark();
    app.play("tap ButtonOuvir");
    for (int i = 0; i < 2000 && app.errors_since(mark).empty(); ++i) {
      app.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    app.frames(3);
    EXPECT_EQ(app.errors_since(mark), std::vector<std::string>{c.error});
    EXPECT_EQ(button_text(), "Sem som");
    app.play("wait 1.5");
    EXPECT_EQ(button_text(), "Sem som");
    app.play("wait 0.6");
    EXPECT_EQ(button_text(), "Ouvir");
    app.play("tap Buttonsair\ntap Buttonright");
    app.finish_build();
    EXPECT_EQ(pagina2::atualist->front(), "Gênesis 2\n");
  }
}

#if GENESIS_TEST_ESPEAK
// The runner's own voice: one line a verse read, and the audio of the whole reading.
TEST(ReadAloudHeadless, ReportsEachVerseReadAndWritesTheReadingAsAWavFile) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(3);
  const std::string wav = (data.path() / "reading.wav").string();
  const auto events = app.play("tap Buttoncompartilhar\ntap Textcomp3\ntap ButtonOuvir\nspeech " + wav);
  std::vector<nlohmann::json> spoken;
  double seconds = 0.0;
  for (const auto& event : events) {
    if (event["event"] == "speak") spoken.push_back(event);
    if (event["event"] == "speech") seconds = event.value("seconds", 0.0);
  }
  ASSERT_EQ(spoken.size(), 1U);
  EXPECT_EQ(spoken[0]["chapter"], 3);
  EXPECT_EQ(spoken[0]["verse"], 3);
  EXPECT_EQ(spoken[0]["text"], std::string(pagina2::atualist->at(3).substr(2, pagina2::atualist->at(3).size() - 4)));
  EXPECT_GT(seconds, 2.0);
  EXPECT_LT(seconds, 20.0);
  EXPECT_GT(std::filesystem::file_size(wav), 44U + 2U * 22050U);
}
#endif

}  // namespace
