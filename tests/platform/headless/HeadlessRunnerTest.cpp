#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "platform/headless/EventOutput.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "platform/headless/Script.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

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
  const int code =
      platform::HeadlessRunner(host, 60.0F, output).run(platform::Script::parse("tap Nowhere\nwait 8\nscreen\n"));
  EXPECT_EQ(code, 0);
  const auto events = json_lines(out.str());
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0], (nlohmann::json{{"event", "tap"}, {"name", "Nowhere"}, {"found", false}}));
  EXPECT_EQ(events[1], (nlohmann::json{{"event", "screen"}, {"name", "inicio"}}));
}

TEST(HeadlessRunner, AShotThatCannotBeWrittenIsAnErrorEventAndExitCodeOneAndTheRunGoesOn) {
  support::ScratchDirectory data;
  host::Host host(support::setup(genesis::reader_app(), data));
  host.start();
  std::ostringstream out;
  platform::EventOutput output(out);
  const std::string nowhere = (data.path() / "missing" / "shot.png").string();
  const int code = platform::HeadlessRunner(host, 60.0F, output)
                       .run(platform::Script::parse("shot " + nowhere + "\nwait 8\nscreen\n"));
  EXPECT_EQ(code, 1);
  const auto events = json_lines(out.str());
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0]["event"], "shot");
  EXPECT_EQ(events[0]["file"], nowhere);
  EXPECT_NE(events[0]["error"].get<std::string>().find(nowhere), std::string::npos);
  EXPECT_EQ(events[1], (nlohmann::json{{"event", "screen"}, {"name", "inicio"}}));
}

// With --ad-seconds 0 the splash's app-open ad stays up until `ad close` taps its close control.
TEST(HeadlessRunner, ClosesTheShownAdThroughItsCloseControlAndSetsTheNetworksOutcome) {
  support::ScratchDirectory data;
  host::Host host(support::setup(genesis::reader_app(), data));
  std::ostringstream out;
  platform::EventOutput output(out);
  platform::HeadlessRunner::add_ad_network(host, adnetwork::NetworkSettings{}, output);
  host.start();
  const auto play = [&](const char* script) {
    out.str("");
    platform::HeadlessRunner(host, 60.0F, output).run(platform::Script::parse(script));
    return json_lines(out.str());
  };
  auto events = play("wait 9\ntap Button3\nframes 2\nscreen\n");
  EXPECT_EQ(events.back(), (nlohmann::json{{"event", "screen"}, {"name", "inicio"}})) << "the ad took the tap";
  events = play("ad close\nframes 1\nad close\nads nofill\ntap Button3\nframes 2\nscreen\n");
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

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(HeadlessProgram, StopsWithExitCodeTwoAndNamesTheLineOfABadScript) {
  support::ScratchDirectory scratch;
  const std::filesystem::path script = scratch.path() / "bad.script";
  std::ofstream(script) << "wait 8\n# fine so far\nfrobnicate Button3\nquit\n";
  const std::string command = std::string("'") + GENESIS_BINARY + "' --headless --data-dir '" +
                              (scratch.path() / "data").string() + "' --script '" + script.string() + "' > '" +
                              (scratch.path() / "out").string() + "' 2> '" + (scratch.path() / "err").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string message = file_text(scratch.path() / "err");
  EXPECT_NE(message.find("script line 3"), std::string::npos) << message;
  EXPECT_NE(message.find("frobnicate"), std::string::npos) << message;
  EXPECT_EQ(file_text(scratch.path() / "out"), "") << "nothing of the script ran";
}

}  // namespace
