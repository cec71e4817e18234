// The Android objects as a run without a window emulates them: a share request becomes one
// "share" event whose text is exactly the text sent, whatever it holds; what a phone would refuse
// fails; and the runner's `clipboard` command tells what the clipboard holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/PlainTextShare.hpp"
#include "platform/emulated/EmulatedAndroid.hpp"
#include "platform/headless/EventOutput.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "platform/headless/Script.hpp"
#include "player/Failure.hpp"
#include "player/services/Clipboard.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

using player::JavaValue;

// An event broken over two lines would make parse throw here, as neither half is valid JSON.
std::vector<nlohmann::json> json_lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(HeadlessShare, IsOneEventLineThatCarriesTheTextAsItWasSent) {
  // Holds what could break a line of JSON or a shell command: quotes, backslashes, a tab, four
  // newlines, shell syntax, markup and letters outside ASCII.
  const std::string text =
      "1 \"aspas\" e \\barras\\\n2 $(rm -rf ~); `id` | cat > /tmp/x &\t<b>não</b>\n\n  Gênesis 1\n";
  std::ostringstream out;
  platform::EventOutput output(out);
  // No host is needed: the bridge in these services writes its share events straight to the
  // output.
  player::Services services = platform::HeadlessRunner::services(output);

  common::share_plain_text(*services.bridge, text);

  const std::string lines = out.str();
  // The text's four newlines must be escaped, so the only raw one is the end of the event line.
  ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_EQ(json_lines(lines).at(0), (nlohmann::json{{"event", "share"}, {"subject", ""}, {"text", text}}));
}

// Each case makes the calls in order on a fresh bridge; the last one must fail.
struct Refusal {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(player::AndroidBridge&)> calls;
};

// Has no state of its own: the bridge is made in the test body, so no case sees another's handles.
class EmulatedAndroidRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(EmulatedAndroidRefuses, WhatAPhoneWouldRefuse) {
  // Counts the texts that reach the share callback. It must stay 0, since a refused call may not
  // share anything first.
  int shown = 0;
  platform::EmulatedAndroid bridge([&shown](const platform::SharedText&) { ++shown; });
  // A throw from any call in the case would pass, so the calls before the last must be valid for
  // the case to test what its name says.
  EXPECT_THROW(GetParam().calls(bridge), player::Failure);
  EXPECT_EQ(shown, 0);
}

player::JavaObject new_intent(player::AndroidBridge& bridge) {
  return bridge.create(bridge.find_class("android.content.Intent"));
}

// Takes a vector so that a case can write its arguments as a braced list, an empty one included.
JavaValue call(player::AndroidBridge& bridge, player::JavaObject target, std::string_view method,
               std::vector<JavaValue> arguments) {
  return bridge.call(target, method, arguments);
}

// The static field gives a variant, and std::get throws if it holds anything but an object.
player::JavaObject activity(player::AndroidBridge& bridge) {
  return std::get<player::JavaObject>(
      bridge.static_field(bridge.find_class(player::AndroidBridge::player_class), "currentActivity"));
}

// The misspelt Intnet in the first case must stay, as it is what makes the class unknown. The
// lambdas take auto so that they need not name the bridge type that Refusal already gives.
INSTANTIATE_TEST_SUITE_P(
    Calls, EmulatedAndroidRefuses,
    ::testing::Values(Refusal{"an_unknown_class", [](auto& b) { b.find_class("android.content.Intnet"); }},
                      Refusal{"an_unknown_static_field",
                              [](auto& b) { b.static_field(b.find_class("android.content.Intent"), "EXTRA_STREAM"); }},
                      Refusal{"creating_the_players_class",
                              [](auto& b) { b.create(b.find_class(player::AndroidBridge::player_class)); }},
                      Refusal{"an_extra_that_is_not_a_string",
                              [](auto& b) {
                                // The intent is live and the key is a string, which leaves the
                                // integer value as the only thing to refuse.
                                call(b, new_intent(b), "putExtra", {std::string("k"), std::int32_t{3}});
                              }},
                      Refusal{"a_method_with_too_few_arguments",
                              [](auto& b) { call(b, new_intent(b), "setType", {}); }},
                      Refusal{"a_released_intent",
                              [](auto& b) {
                                // The handle was valid until the release, so the failure comes
                                // from using it afterwards.
                                const player::JavaObject intent = new_intent(b);
                                b.release(intent);
                                call(b, intent, "setType", {std::string("text/plain")});
                              }},
                      Refusal{"starting_an_intent_that_is_no_plain_text_send",
                              [](auto& b) {
                                // The action is set but neither a type nor a text is, and this is
                                // noticed only when the activity is started.
                                const player::JavaObject intent = new_intent(b);
                                call(b, intent, "setAction", {std::string("android.intent.action.SEND")});
                                call(b, activity(b), "startActivity", {intent});
                              }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(EmulatedAndroid, AChooserKeepsItsIntentAfterTheIntentsHandleIsReleased) {
  std::vector<platform::SharedText> shown;
  platform::EmulatedAndroid bridge([&shown](const platform::SharedText& text) { shown.push_back(text); });
  const player::JavaClass type = bridge.find_class("android.content.Intent");
  const player::JavaObject intent = bridge.create(type);
  // The key and the action are read from the class's static fields, so this also covers the two
  // names the bridge must know.
  call(bridge, intent, "putExtra", {bridge.static_field(type, "EXTRA_TEXT"), std::string("texto")});
  call(bridge, intent, "setType", {std::string("text/plain")});
  call(bridge, intent, "setAction", {bridge.static_field(type, "ACTION_SEND")});
  const std::array<JavaValue, 2> arguments{intent, std::string("Share")};
  const auto chooser = std::get<player::JavaObject>(bridge.call_static(type, "createChooser", arguments));
  // From here on only the chooser leads to the intent. If it kept just the handle, starting it
  // would find nothing to share.
  bridge.release(intent);

  call(bridge, activity(bridge), "startActivity", {chooser});
  bridge.release(chooser);

  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].subject, "") << "a subject never put is empty";
  EXPECT_EQ(shown[0].text, "texto");
  // Both handles are released by now, so 0 also shows that the chooser let go of the intent it
  // kept.
  EXPECT_EQ(bridge.live_intents(), 0U);
}

TEST(HeadlessRunner, TellsWhatTheClipboardHolds) {
  support::ScratchDirectory data;
  std::ostringstream out;
  platform::EventOutput output(out);
  host::Host::Setup setup = support::setup(support::scene_app(R"({"name": "Empty"})"), data);
  // Must come before the host is built, as the setup is moved into it.
  setup.services = platform::HeadlessRunner::services(output);
  host::Host host(std::move(setup));
  host.start();
  platform::HeadlessRunner runner(host, 60.0F, output);

  runner.run(platform::Script::parse("clipboard"));
  // Set directly on the player's services, not by a script command, so the next run must read the
  // live clipboard.
  host.player().services().clipboard().set_text("Copiado \"assim\"\n");
  runner.run(platform::Script::parse("clipboard"));

  const auto events = json_lines(out.str());
  // One event more than the two clipboard commands: events[1] lies between the readings and its
  // form is not checked here.
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0], (nlohmann::json{{"event", "clipboard"}, {"text", ""}}));
  EXPECT_EQ(events[2], (nlohmann::json{{"event", "clipboard"}, {"text", "Copiado \"assim\"\n"}}));
}

}  // namespace
