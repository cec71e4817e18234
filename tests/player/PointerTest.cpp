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
    probe.listen_to(probe.player().get("Button").get<Button>(), [&heard, what] { heard.push_back(what); });
  };
  stage.hooks["A"].create = [&](Probe& a) { add(a, "first"); };
  stage.hooks["B"].create = [&](Probe& b) { add(b, "second"); };
  stage.hooks["A"].frame = [&](Probe& a) {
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

  stage.tick(pointer({press({400.0F, 770.0F}), move({400.0F, 776.0F}), release({400.0F, 776.0F})}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content.rect().anchored_position().y, 0.0F);

  stage.tick(pointer({press({400.0F, 770.0F})}));
  stage.tick(pointer({move({400.0F, 790.0F})}));
  stage.tick(pointer({move({400.0F, 830.0F}), release({400.0F, 830.0F})}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content.rect().anchored_position().y, 60.0F);
}

class HitTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(picked({400.0F, 1020.0F}), "Over");
  EXPECT_EQ(picked({550.0F, 1170.0F}), "UnderChild");
  EXPECT_EQ(picked({250.0F, 850.0F}), "Under");

  // Survivors are drawn over the active screen.
  stage.player().mark_survivor(stage.player().get("Under"));
  EXPECT_EQ(picked({400.0F, 1020.0F}), "Under");
}

TEST_F(HitTest, AChildOutsideAClippingViewportCannotBeHit) {
  EXPECT_EQ(picked({400.0F, 420.0F}), "Inside");
  EXPECT_EQ(picked({400.0F, 620.0F}), "nothing");
}

TEST_F(HitTest, InactiveObjectsAndTheirChildrenCannotBeHit) {
  EXPECT_EQ(picked({700.0F, 120.0F}), "Awake");
  EXPECT_EQ(picked({100.0F, 120.0F}), "nothing");
  stage.player().get("Awake").set_active(false);
  EXPECT_EQ(picked({700.0F, 120.0F}), "nothing");
}

}  // namespace
}  // namespace player_test
