/*
 * Checks that a Failure thrown by a controller stays confined to the step that threw it: the
 * player logs a line with the controller's class and the step, and the remaining work goes on. The
 * tests throw from Probe hooks, then read stage.errors for the log and stage.trace for what still
 * ran.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Stage.hpp"
#include "player/Failure.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Button.hpp"

namespace player_test {
namespace {

using player::Button;
using player::Failure;
using Lines = std::vector<std::string>;

std::size_t count(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(Guard, WritesOneLineNamingControllerAndStepAndTheRestOfTheFrameGoesOn) {
  Stage stage;
  // The log names the class, not the object: a second class name for the Probe tells Bad's
  // failures from those of Good.
  stage.add_probe_class("Faulty");
  stage.add_screen("t", R"([
    {"name": "Button", "rect": {"size": [200, 100]}, "image": {}, "button": {}},
    {"name": "Bad", "controllers": [{"class": "Faulty"}]},
    {"name": "Good", "controllers": [{"class": "Probe"}]}])");
  stage.hooks["Bad"].load = [](Probe& bad) { static_cast<void>(bad.player().get("Nowhere")); };
  // The listener, the task and the callback are registered before the throw, so they stay in force
  // although create itself fails.
  stage.hooks["Bad"].create = [](Probe& bad) {
    Button& button = bad.player().get("Button").get<Button>();
    bad.listen_to(button, [] { throw Failure("click failed"); });
    bad.player().start_task(bad, 0.0F, [] { throw Failure("task failed"); });
    bad.player().hand_over(bad.id(), [] { throw Failure("callback failed"); });
    throw Failure("create failed");
  };
  stage.hooks["Bad"].frame = [](Probe&) { throw Failure("frame failed"); };
  stage.hooks["Good"].create = [&stage](Probe& good) {
    good.listen_to(good.player().get("Button").get<Button>(), [&stage] { stage.trace.emplace_back("Good.click"); });
  };
  stage.start("t");
  stage.click({400.0F, 720.0F});

  EXPECT_EQ(stage.errors(),
            Lines({"Faulty on-load: no active object named \"Nowhere\"", "Faulty on-create: create failed",
                   "Faulty click: click failed", "Faulty per-frame step: frame failed",
                   "Faulty delayed task: task failed", "Faulty callback: callback failed"}));
  // Good's listener comes after the throwing one on the same button and is still called.
  EXPECT_EQ(stage.trace,
            Lines({"Bad.load", "Good.load", "Bad.create", "Good.create", "Good.click", "Bad.frame", "Good.frame"}));
}

TEST(Guard, WritesARepeatingFailureOnceThenItsCountWhenItStopsOrChanges) {
  Stage stage;
  stage.add_probe_class("Faulty");
  stage.add_screen("t", R"([
    {"name": "First", "controllers": [{"class": "Faulty"}]},
    {"name": "Second", "controllers": [{"class": "Faulty"}]}])");
  // Frame by frame: what First throws, "" for nothing; it ends with the last frame.
  const std::vector<std::string> first = {"boom", "boom", "boom", "boom", "boom", "bang",
                                          "bang", "bang", "",     "boom", "boom"};
  stage.hooks["First"].frame = [&first](Probe& probe) {
    // The first frame has count 1, hence the - 1. at() would throw if First ran past the end of
    // the list.
    const std::string& message = first.at(probe.player().frame_count() - 1);
    if (!message.empty()) throw Failure(message);
  };
  stage.hooks["Second"].frame = [](Probe& probe) {
    // The same text from another controller gets its own line and neither breaks nor lengthens
    // First's run of five.
    if (probe.player().frame_count() == 3) throw Failure("boom");
  };
  stage.start("t");
  for (std::size_t frame = 1; frame < first.size(); ++frame) stage.tick();
  const Lines before_the_end = stage.errors();
  // Ten frames have run, and the tenth opened the last run of boom. First still takes part in the
  // eleventh, which is the one repeat, and is gone before the twelfth.
  stage.player().destroy(stage.player().get("First"));
  stage.tick();
  stage.tick();

  EXPECT_EQ(before_the_end,
            Lines({"Faulty per-frame step: boom", "Faulty per-frame step: boom",
                   "Faulty per-frame step: boom (repeated 4 more times)", "Faulty per-frame step: bang",
                   "Faulty per-frame step: bang (repeated 2 more times)", "Faulty per-frame step: boom"}));
  EXPECT_EQ(stage.errors().size(), before_the_end.size() + 1);
  EXPECT_EQ(stage.errors().back(), "Faulty per-frame step: boom (repeated 1 more times)");
  // Ten ticks in the loop and two after it make 12, one more than the 11 entries: Second missed no
  // frame.
  EXPECT_EQ(count(stage.trace, "Second.frame"), first.size() + 1);
}

}  // namespace
}  // namespace player_test
