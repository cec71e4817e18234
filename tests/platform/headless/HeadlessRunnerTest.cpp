/*
 * Runs scripts through a headless runner and judges each run by two results: its exit code and the
 * JSON event lines it writes. The in-process tests share one order: a host is set up on a scratch
 * data directory, any replacement service or ad network is put in, the host is started, and only
 * then is a parsed script run. Events pile up in a string stream that is parsed after the run. The
 * last test instead starts the built program through the shell, since what it checks is a process
 * exit code and the standard error text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "platform/headless/EventOutput.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "platform/headless/Script.hpp"
#include "platform/speech/SilentOutput.hpp"
#include "platform/speech/SpeechWorker.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

// The newline that ends the last event gives no extra element. A blank line or one that is not
// JSON makes parse throw, which fails the calling test.
std::vector<nlohmann::json> json_lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(HeadlessRunner, ReportsATapOnAMissingNameAndGoesOn) {
  support::ScratchDirectory data;
  host::Host host(support::setup(genesis::reader_app(), data));
  host.start();
  std::ostringstream out;
  platform::EventOutput output(out);
  // The eight seconds take the app past its splash, so the screen event names inicio. The test
  // below runs one frame only and still gets splash.
  const int code =
      platform::HeadlessRunner(host, 60.0F, output).run(platform::Script::parse("tap Nowhere\nwait 8\nscreen\n"));
  EXPECT_EQ(code, 0);
  const auto events = json_lines(out.str());
  // Three commands give two events, because wait writes none.
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0], (nlohmann::json{{"event", "tap"}, {"name", "Nowhere"}, {"found", false}}));
  EXPECT_EQ(events[1], (nlohmann::json{{"event", "screen"}, {"name", "inicio"}}));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A silent voice, so that `speech` has a reading to write in any build.
class NoVoice final : public speech::Synthesizer {
 public:
  int sample_rate() override { return 8000; }
  // The piece callback is not called, so a reading has a sample rate but no samples.
  void synthesize(std::string_view /*text*/, int /*words_per_minute*/, const Piece& /*piece*/) override {}
};

// `shot` and `speech` that cannot write their file: into a folder that is not there, or over an
// older file on a disk that is full. Either is an error event naming the file and exit code 1, the
// run goes on, and an older file stays as it was.
TEST(HeadlessRunner, AFileThatCannotBeWrittenIsAnErrorEventAndExitCodeOneAndLeavesTheOldFile) {
  for (const std::string command : {"shot", "speech"}) {
    for (const bool full_disk : {false, true}) {
      SCOPED_TRACE(command + (full_disk ? " on a full disk" : " into a missing folder"));
      support::ScratchDirectory data;
      host::Host host(support::setup(genesis::reader_app(), data));
      host.services().speech =
          std::make_unique<speech::SpeechWorker>(std::make_unique<NoVoice>(), std::make_unique<speech::SilentOutput>());
      host.start();
      std::ostringstream out;
      platform::EventOutput output(out);
      // Kept apart from the data directory, so that the count of entries at the end sees only what
      // the command left.
      const support::ScratchDirectory files;
      const std::filesystem::path file = full_disk ? files.path() / "old" : files.path() / "missing" / "new";
      // The stream is a temporary, closed at the end of this statement, so the 12 characters are
      // on disk before the limit of 16 is set.
      if (full_disk) std::ofstream(file) << "there before";
      const platform::Script script = platform::Script::parse(command + " " + file.string() + "\nframes 1\nscreen\n");
      int code = 0;
      {
        // The limit lives in this block only, so it ends with the run and does not touch the
        // checks that follow.
        std::optional<support::FileSizeLimit> limit;
        if (full_disk) limit.emplace(16);
        code = platform::HeadlessRunner(host, 60.0F, output).run(script);
      }
      EXPECT_EQ(code, 1);
      const auto events = json_lines(out.str());
      // One error event and one screen event, as frames writes none. The second shows that the run
      // went on after the failure.
      ASSERT_EQ(events.size(), 2U);
      EXPECT_EQ(events[0]["event"], command);
      EXPECT_EQ(events[0]["file"], file.string());
      EXPECT_NE(events[0]["error"].get<std::string>().find(file.string()), std::string::npos) << events[0];
      EXPECT_EQ(events[1], (nlohmann::json{{"event", "screen"}, {"name", "splash"}}));
      if (full_disk) {
        EXPECT_EQ(file_text(file), "there before");
      }
      // Counts the directory's entries: the old file alone in the full disk case, nothing in the
      // other.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}), full_disk ? 1 : 0)
          << "a temporary file was left";
    }
  }
}

// With --ad-seconds 0 the splash's app-open ad stays up until `ad close` taps its close control.
TEST(HeadlessRunner, ClosesTheShownAdThroughItsCloseControlAndSetsTheNetworksOutcome) {
  support::ScratchDirectory data;
  host::Host host(support::setup(genesis::reader_app(), data));
  std::ostringstream out;
  platform::EventOutput output(out);
  // The network gets the same output as the runner, so ad events and command events can be read
  // from one stream in order.
  platform::HeadlessRunner::add_ad_network(host, adnetwork::NetworkSettings{}, output);
  host.start();
  // Each call empties the stream and makes a new runner on the same host. The app's state
  // therefore carries over from script to script, while the events returned belong to the last
  // script alone.
  const auto play = [&](const char* script) {
    out.str("");
    platform::HeadlessRunner(host, 60.0F, output).run(platform::Script::parse(script));
    return json_lines(out.str());
  };
  auto events = play("wait 9\ntap Button3\nframes 2\nscreen\n");
  EXPECT_EQ(events.back(), (nlohmann::json{{"event", "screen"}, {"name", "inicio"}})) << "the ad took the tap";
  // The first close takes the ad down, and the second, a frame later, finds none. With the ad gone
  // and the outcome set to nofill, the same tap on Button3 now reaches the page and opens pagina1.
  events = play("ad close\nframes 1\nad close\nads nofill\ntap Button3\nframes 2\nscreen\n");
  // Guards the index below. More than four events are allowed, so the middle ones are searched for
  // rather than taken by position.
  ASSERT_GE(events.size(), 4U);
  EXPECT_EQ(events[0]["what"], "closed");
  EXPECT_NE(
      std::find(events.begin(), events.end(), nlohmann::json{{"event", "ad"}, {"what", "close"}, {"found", false}}),
      events.end());
  EXPECT_NE(std::find(events.begin(), events.end(),
                      nlohmann::json{{"event", "ad"}, {"what", "outcome"}, {"outcome", "nofill"}}),
            events.end());
  EXPECT_EQ(events.back(), (nlohmann::json{{"event", "screen"}, {"name", "pagina1"}}));
}

// A script with a line that cannot be parsed, and one that cannot be read: a folder, which a
// stream opens as if it were a file and reads nothing from.
TEST(HeadlessProgram, StopsWithExitCodeTwoAndSaysWhyOnABadOrUnreadableScript) {
  struct Case {
    const char* script;  // the script's text; none makes the script a folder
    // Parts that standard error must contain. The first also labels the case in a failure, so the
    // list cannot be empty.
    std::vector<std::string> said;
  };
  const std::vector<Case> cases{
      {"wait 8\n# fine so far\nfrobnicate Button3\nquit\n", {"script line 3", "frobnicate"}},
      {nullptr, {"cannot read the script", "it is a folder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said.front());
    support::ScratchDirectory scratch;
    const std::filesystem::path script = scratch.path() / "the.script";
    if (c.script != nullptr) {
      std::ofstream(script) << c.script;
    } else {
      std::filesystem::create_directory(script);
    }
    // Paths are quoted because the shell splits on blanks. Output and errors go to separate files
    // so that each can be checked alone.
    const std::string command = std::string("'") + GENESIS_BINARY + "' --headless --data-dir '" +
                                (scratch.path() / "data").string() + "' --script '" + script.string() + "' > '" +
                                (scratch.path() / "out").string() + "' 2> '" + (scratch.path() / "err").string() + "'";
    const int status = std::system(command.c_str());
    // The value from system is a wait status, and its exit code means something only if the
    // process exited normally. A program the shell cannot find would give 127, not 2.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string message = file_text(scratch.path() / "err");
    for (const std::string& part : c.said) EXPECT_NE(message.find(part), std::string::npos) << message;
    EXPECT_EQ(file_text(scratch.path() / "out"), "") << "nothing of the script ran";
  }
}

}  // namespace
