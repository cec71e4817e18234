/*
 * Pins the order of work inside one frame by letting hooks write to a shared trace and comparing
 * it after each tick: clicks, controller frame steps, due tasks, handed-over callbacks, then a
 * requested screen change. Starting a screen runs load for all its controllers, then create for
 * all, but no frame step.
 */
#include <gtest/gtest.h>

#include "Stage.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Button.hpp"

namespace player_test {
namespace {

using player::Button;
using player::Player;
using Lines = std::vector<std::string>;

TEST(FrameOrder, EachPhaseRunsInItsPlaceInTheFrame) {
  Stage stage;
  stage.add_screen("one", R"([
    {"name": "Button", "rect": {"pos": [0, 300], "size": [200, 100]}, "image": {}, "button": {}},
    {"name": "A", "controllers": [{"class": "Probe"}]},
    {"name": "B", "controllers": [{"class": "Probe"}]},
    {"name": "Victim"}])");
  stage.add_screen("two", R"([
    {"name": "C", "controllers": [{"class": "Probe"}]},
    {"name": "D", "controllers": [{"class": "Probe"}]}])");
  auto& trace = stage.trace;
  const auto look_for_victim = [&stage, &trace](const std::string& who) {
    trace.push_back(who + (stage.player().find("Victim") != nullptr ? " sees" : " misses") + " Victim");
  };
  stage.hooks["A"].create = [&](Probe& a) {
    a.listen_to(a.player().get("Button").get<Button>(), [&stage, &trace, &a, look_for_victim] {
      trace.emplace_back("click");
      Player& player = stage.player();
      // A and the task still find Victim after this call in the same frame; it is gone from the
      // next frame on.
      player.destroy(player.get("Victim"));
      // A delay of 0 means later in this same frame, once the frame steps are done.
      player.start_task(a, 0.0F, [look_for_victim] { look_for_victim("task"); });
      player.hand_over(a.id(), [&trace] { trace.emplace_back("handover"); });
    });
  };
  stage.hooks["A"].frame = [&](Probe& a) {
    look_for_victim("A");
    // B, which runs after this request, is still on screen one. C and D load and create before the
    // same tick ends, and take their first frame step in the next.
    if (a.player().frame_count() == 2) a.player().load_screen("two");
  };
  stage.hooks["B"].frame = [&](Probe& b) { trace.push_back("B on " + b.player().active_screen_name()); };

  stage.start("one");
  EXPECT_EQ(trace, Lines({"A.load", "B.load", "A.create", "B.create"}));

  trace.clear();
  stage.click({400.0F, 1020.0F});
  EXPECT_EQ(trace, Lines({"click", "A.frame", "A sees Victim", "B.frame", "B on one", "task sees Victim", "handover"}));

  trace.clear();
  stage.tick();
  EXPECT_EQ(trace,
            Lines({"A.frame", "A misses Victim", "B.frame", "B on one", "C.load", "D.load", "C.create", "D.create"}));
  EXPECT_EQ(stage.player().active_screen_name(), "two");

  trace.clear();
  stage.tick();
  EXPECT_EQ(trace, Lines({"C.frame", "D.frame"}));
  EXPECT_TRUE(stage.errors().empty());
}

}  // namespace
}  // namespace player_test
