/*
 * Drives a Stage with pointer and key events, frame by frame, and checks what they do: clicks on
 * buttons, shortcuts, drags and flicks of a scroll view, and the pick of the object under a point.
 * Input goes in through the stage, and results are read from listener counts, from the content's
 * anchored position or from pick. Positions are in canvas units with y upwards; a root with
 * default anchors and no position is centred on (400, 720).
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Stage.hpp"
#include "player/EventSystem.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Button.hpp"
#include "player/widgets/ScrollView.hpp"

namespace player_test {
namespace {

using player::Button;
using player::FrameInput;
using player::Object;
using player::PointerEvent;
using player::Vec2;
using Lines = std::vector<std::string>;

// "Button" spans x 300..500, y 670..770; "Other" sits above it.
constexpr Vec2 on_button{400.0F, 720.0F};
// Other has no button, so a press or release here hits an object but clicks nothing.
constexpr Vec2 on_other{400.0F, 1020.0F};
constexpr Vec2 on_nothing{50.0F, 50.0F};

class Clicks : public ::testing::Test {
 protected:
  Clicks() {
    stage.add_screen("t", R"([
      {"name": "Button", "rect": {"size": [200, 100]}, "image": {}, "button": {},
       "controllers": [{"class": "Probe"}]},
      {"name": "Other", "rect": {"pos": [0, 300], "size": [200, 100]}, "image": {}}])");
    stage.hooks["Button"].create = [this](Probe& probe) {
      probe.listen_to(probe.object().get<Button>(), [this] { ++clicks; });
    };
    stage.start("t");
  }

  Stage stage;
  int clicks = 0;
};

TEST_F(Clicks, CountOnlyAPressAndAReleaseOnTheSameButton) {
  struct Case {
    const char* name;
    // The outer list holds successive frames, the inner one the events that arrive within one
    // frame.
    std::vector<std::vector<PointerEvent>> frames;
    int clicks;
  };
  const Case cases[] = {
      {"press and release in one frame", {{press(on_button), release(on_button)}}, 1},
      {"press, then release in the next frame", {{press(on_button)}, {release(on_button)}}, 1},
      {"a move within the button", {{press(on_button), move({405.0F, 724.0F}), release({405.0F, 724.0F})}}, 1},
      {"two taps in one frame", {{press(on_button), release(on_button), press(on_button), release(on_button)}}, 2},
      {"release over another object", {{press(on_button)}, {release(on_other)}}, 0},
      {"release over nothing", {{press(on_button), release(on_nothing)}}, 0},
      {"press elsewhere, release on the button", {{press(on_other)}, {move(on_button), release(on_button)}}, 0},
  };
  // One stage serves all the cases, so each ends with a release; a press left held would run into
  // the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    for (const auto& events : c.frames) stage.tick(pointer(events));
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(ClickListeners, RunInTheOrderTheyWereAdded) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "Button", "rect": {"size": [200, 100]}, "image": {}, "button": {}},
    {"name": "A", "controllers": [{"class": "Probe"}]},
    {"name": "B", "controllers": [{"class": "Probe"}]}])");
  Lines heard;
  const auto add = [&heard](Probe& probe, const std::string& what) {
    // `what` is copied into the listener, because the parameter is gone by the time a click comes.
    probe.listen_to(probe.player().get("Button").get<Button>(), [&heard, what] { heard.push_back(what); });
  };
  stage.hooks["A"].create = [&](Probe& a) { add(a, "first"); };
  stage.hooks["B"].create = [&](Probe& b) { add(b, "second"); };
  stage.hooks["A"].frame = [&](Probe& a) {
    // This one is added during a frame, after both create steps, and still lands at the end of the
    // list.
    if (a.player().frame_count() == 1) add(a, "third");
  };
  stage.start("t");
  stage.tick();

  stage.click(on_button);

  EXPECT_EQ(heard, Lines({"first", "second", "third"}));
}

TEST(Shortcuts, AKeyClicksTheButtonsOfItsNameAndTheButtonDescribesItByThatName) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "Next", "image": {}, "button": {"shortcut": "Right"}, "controllers": [{"class": "Probe"}]},
    {"name": "Plain", "image": {}, "button": {}}])");
  int clicks = 0;
  stage.hooks["Next"].create = [&clicks](Probe& probe) {
    probe.listen_to(probe.object().get<Button>(), [&clicks] { ++clicks; });
    // Plain has no shortcut. A stray click on it would add 100 and so be told apart from a double
    // click on Next, which would give 2.
    probe.listen_to(probe.player().get("Plain").get<Button>(), [&clicks] { clicks += 100; });
  };
  stage.start("t");
  nlohmann::json described;
  stage.player().get("Next").get<Button>().describe(described);
  EXPECT_EQ(described["shortcut"], "Right");

  FrameInput keys;
  keys.keys = {player::Key::left, player::Key::right, player::Key::enter};
  stage.tick(keys);

  EXPECT_EQ(clicks, 1);
}

TEST(Drags, PastTheThresholdScrollTheViewInsteadOfClickingTheButtonUnderThePress) {
  Stage stage;
  // The view spans y 520..920; its content is 1000 high, its top at the view's top, and "Item"
  // spans y 720..820.
  stage.add_screen("t", R"([
    {"name": "View", "rect": {"size": [400, 400]}, "image": {},
     "scroll_view": {"content": "Content", "movement": "clamped"},
     "children": [
       {"name": "Content",
        "rect": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1], "size": [400, 1000]},
        "children": [
          {"name": "Item", "rect": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1],
                                    "pos": [0, -100], "size": [400, 100]},
           "image": {}, "button": {}, "controllers": [{"class": "Probe"}]}]}]}])");
  int clicks = 0;
  stage.hooks["Item"].create = [&clicks](Probe& item) {
    item.listen_to(item.object().get<Button>(), [&clicks] { ++clicks; });
  };
  Object& content = stage.start("t").get("Content");
  stage.tick();

  // A move of 6 stays under the threshold: the press still clicks and the content does not stir.
  stage.tick(pointer({press({400.0F, 770.0F}), move({400.0F, 776.0F}), release({400.0F, 776.0F})}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content.rect().anchored_position().y, 0.0F);

  stage.tick(pointer({press({400.0F, 770.0F})}));
  stage.tick(pointer({move({400.0F, 790.0F})}));
  // The content follows the whole way from the press, 830 - 770 = 60, with nothing taken off for
  // the threshold. Whole numbers of this size are exact in a float, so EXPECT_EQ can compare them.
  stage.tick(pointer({move({400.0F, 830.0F}), release({400.0F, 830.0F})}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content.rect().anchored_position().y, 60.0F);
}

// A view 400 high over content 1000 high (so the content moves from 0 to 600), dragged upwards
// by a finger that moves a distance each frame for some frames, then rests for some, then lifts.
class Flicks : public ::testing::Test {
 protected:
  Flicks() {
    stage.add_screen("t", R"([
      {"name": "View", "rect": {"size": [400, 400]}, "image": {},
       "scroll_view": {"content": "Content", "movement": "clamped"},
       "children": [
         {"name": "Content",
          "rect": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1], "size": [400, 1000]}}]}])");
    stage.start("t");
    stage.tick();
  }

  [[nodiscard]] float offset() const { return stage.player().get("Content").rect().anchored_position().y; }

  // The press, each move, each rest and the release take a frame apiece. The start at y 540 lies
  // just above the bottom of the view, which spans 520..920, so there is room to drag upwards.
  void drag(float per_frame, int moving_frames, int resting_frames) {
    Vec2 at{400.0F, 540.0F};
    stage.tick(pointer({press(at)}));
    for (int i = 0; i < moving_frames; ++i) {
      at.y += per_frame;
      stage.tick(pointer({move(at)}));
    }
    // Empty ticks keep the pointer down without moving it, which lets the speed fade before the
    // release.
    for (int i = 0; i < resting_frames; ++i) stage.tick();
    stage.tick(pointer({release(at)}));
  }

  // Frames until the content rests, at most ten seconds' worth.
  int frames_to_rest() {
    int frames = 0;
    // The cap keeps a view that never settles from hanging the test.
    while (stage.player().animating() && frames < 600) {
      stage.tick();
      ++frames;
    }
    return frames;
  }

  Stage stage;
};

TEST_F(Flicks, AQuickReleaseGoesOnSlowingDownAndStopsInAboutASecond) {
  drag(12.0F, 4, 0);  // 720 units a second
  const float released = offset();
  ASSERT_TRUE(stage.player().animating());
  // While the content glides, the next frame is due at once; at rest nothing is due, as the last
  // check shows.
  EXPECT_EQ(stage.player().next_due(), stage.player().time());
  stage.tick();
  const float first_step = offset() - released;
  const float before = offset();
  stage.tick();
  EXPECT_GT(first_step, 0.0F);
  EXPECT_LT(offset() - before, first_step);
  const int frames = frames_to_rest();
  // At 60 frames a second these bounds are a quarter of a second and a second and a half. Ending
  // short of 600 shows that the slowing, not the edge, stopped the content.
  EXPECT_GT(frames, 15);
  EXPECT_LT(frames, 90);
  EXPECT_LT(offset(), 600.0F);
  EXPECT_EQ(stage.player().next_due(), std::nullopt);
}

TEST_F(Flicks, StopAtTheEdgeAndStayThere) {
  // The drag covers 5 × 60 = 300, and the flick must run through the other 300 to the limit, 1000
  // - 400 = 600.
  drag(60.0F, 5, 0);  // 3600 units a second, past the end
  frames_to_rest();
  EXPECT_FLOAT_EQ(offset(), 600.0F);
  stage.tick();
  EXPECT_FLOAT_EQ(offset(), 600.0F);
  EXPECT_FALSE(stage.player().animating());
}

TEST_F(Flicks, APressStopsOneAtOnce) {
  drag(30.0F, 4, 0);
  stage.tick();
  // The finger comes down inside the view and stays down, so the content must hold where this
  // frame leaves it.
  stage.tick(pointer({press({400.0F, 700.0F})}));
  const float held = offset();
  stage.tick();
  EXPECT_EQ(offset(), held);
  EXPECT_FALSE(stage.player().animating());
}

TEST_F(Flicks, ASlowOrRestingReleaseDoesNotFlick) {
  const struct {
    const char* name;
    float per_frame;
    int resting_frames;
  } cases[] = {{"slow", 2.0F, 0}, {"quick, then still before lifting", 30.0F, 6}};
  // Both cases share the stage, so the second starts where the first ended. The drags add up to at
  // most 16 + 240 = 256, far from the edge at 600, so a standstill cannot come from the edge.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drag(c.per_frame, 8, c.resting_frames);
    const float released = offset();
    stage.tick();
    EXPECT_EQ(offset(), released);
    EXPECT_FALSE(stage.player().animating());
  }
}

class HitTest : public ::testing::Test {
 protected:
  // Under, Over and Glass share the centre (400, 1020), each smaller than the one before. Viewport
  // is centred on (400, 420), Awake and Asleep on (700, 120), Sleeper and Dreamer on (100, 120).
  HitTest() {
    stage.add_screen("t", R"([
      {"name": "Under", "rect": {"pos": [0, 300], "size": [400, 400]}, "image": {},
       "children": [{"name": "UnderChild", "rect": {"pos": [150, 150], "size": [50, 50]}, "image": {}}]},
      {"name": "Over", "rect": {"pos": [0, 300], "size": [200, 200]}, "image": {}},
      {"name": "Glass", "rect": {"pos": [0, 300], "size": [100, 100]}, "image": {"raycast": false}},
      {"name": "Viewport", "clips": true, "rect": {"pos": [0, -300], "size": [200, 200]}, "image": {},
       "children": [
         {"name": "Inside", "rect": {"size": [100, 100]}, "image": {}},
         {"name": "Outside", "rect": {"pos": [0, 200], "size": [100, 100]}, "image": {}}]},
      {"name": "Awake", "rect": {"pos": [300, -600], "size": [100, 100]}, "image": {}},
      {"name": "Asleep", "active": false, "rect": {"pos": [300, -600], "size": [100, 100]}, "image": {}},
      {"name": "Sleeper", "active": false, "rect": {"pos": [-300, -600], "size": [100, 100]}, "image": {},
       "children": [{"name": "Dreamer", "rect": {"size": [50, 50]}, "image": {}}]}])");
    stage.start("t");
  }

  [[nodiscard]] std::string picked(Vec2 at) const {
    const Object* hit = stage.player().events().pick(at);
    return hit != nullptr ? hit->name() : "nothing";
  }

  Stage stage;
};

TEST_F(HitTest, TheTopmostRaycastTargetWins) {
  // Glass is on top here but has raycast off, so the hit falls through to Over.
  EXPECT_EQ(picked({400.0F, 1020.0F}), "Over");
  EXPECT_EQ(picked({550.0F, 1170.0F}), "UnderChild");
  EXPECT_EQ(picked({250.0F, 850.0F}), "Under");

  // Survivors are drawn over the active screen.
  stage.player().mark_survivor(stage.player().get("Under"));
  // The mark counts at once, without a tick.
  EXPECT_EQ(picked({400.0F, 1020.0F}), "Under");
}

TEST_F(HitTest, AChildOutsideAClippingViewportCannotBeHit) {
  EXPECT_EQ(picked({400.0F, 420.0F}), "Inside");
  // The point lies within Outside's own rect, y 570..670, but past Viewport's upper edge at 520.
  EXPECT_EQ(picked({400.0F, 620.0F}), "nothing");
}

TEST_F(HitTest, InactiveObjectsAndTheirChildrenCannotBeHit) {
  // Asleep comes later in the tree and would cover Awake if it were active.
  EXPECT_EQ(picked({700.0F, 120.0F}), "Awake");
  // Dreamer is active itself; its parent's state hides it.
  EXPECT_EQ(picked({100.0F, 120.0F}), "nothing");
  stage.player().get("Awake").set_active(false);
  EXPECT_EQ(picked({700.0F, 120.0F}), "nothing");
}

}  // namespace
}  // namespace player_test
