/*
 * Builds small screens from JSON on a Stage and checks text fields, scrollbars, scroll views and
 * height fitters through the state the player exposes. Each test adds its screen before calling
 * start, and looks the widgets up by name only after it. Input travels as frames, through a click
 * or a tick, while many setters are expected to show their effect as soon as they return. The
 * revision and height tests compare values between frames, so the number of ticks there is part of
 * what they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Stage.hpp"
#include "player/scene/Object.hpp"

namespace player_test {
namespace {

using player::Key;
using player::Object;
using player::Player;
using player::Rect;
using player::Scrollbar;
using player::ScrollView;
using player::Text;
using player::TextField;
using player::Vec2;

// The screen contradicts the field at first: the typed object holds "left over" and the hint is
// disabled. Starting the player has to bring both in line with the field's empty text before the
// first tick.
TEST(TextFields, ShowThePlaceholderExactlyWhileTheTextIsEmpty) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "Field", "rect": {"size": [400, 80]}, "image": {},
     "text_field": {"text_object": "Typed", "placeholder": "Hint"},
     "children": [
       {"name": "Typed", "text": {"text": "left over"}},
       {"name": "Hint", "text": {"text": "Capítulo", "enabled": false}}]}])");
  Player& player = stage.start("t");
  auto& field = player.get("Field").get<TextField>();
  const Text& typed = player.get("Typed").get<Text>();
  const Text& hint = player.get("Hint").get<Text>();
  EXPECT_TRUE(hint.enabled());
  EXPECT_EQ(typed.text(), "");

  // No focus and no tick here: the shown text and the hint must already agree with the field when
  // set_text returns.
  field.set_text("12");
  EXPECT_FALSE(hint.enabled());
  EXPECT_EQ(typed.text(), "12");
  field.set_text("");
  EXPECT_TRUE(hint.enabled());

  // Typed text goes to the focused field, so the click has to come first. The ASSERT ends the test
  // here, since the checks below would say nothing without focus.
  stage.click(player.get("Field").rect().world_center());
  ASSERT_TRUE(field.focused());
  player::FrameInput typing;
  // "é" takes two bytes in UTF-8, so the field then holds three bytes but two characters. A
  // backspace that removed a single byte would leave "5" and a broken sequence, not "5".
  typing.typed = "5é";
  stage.tick(typing);
  EXPECT_EQ(field.text(), "5é");
  EXPECT_FALSE(hint.enabled());

  player::FrameInput erasing;
  erasing.keys = {Key::backspace};
  stage.tick(erasing);
  EXPECT_EQ(field.text(), "5");
  EXPECT_FALSE(hint.enabled());
  // The same frame again takes the last character, so the hint has to return by way of the
  // keyboard too, not only through set_text.
  stage.tick(erasing);
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(hint.enabled());
}

// Enter ends the typing in a one-line field, and starts a new line in a multi-line one.
TEST(TextFields, TakeEnterAsANewLineOnlyWhenMultiLine) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "Line", "rect": {"pos": [0, 200], "size": [400, 100]}, "image": {}, "text_field": {}},
    {"name": "Lines", "rect": {"pos": [0, -200], "size": [400, 100]}, "image": {}, "text_field": {"multi_line": true}}])");
  Player& player = stage.start("t");
  player::FrameInput typing;
  typing.typed = "a";
  player::FrameInput enter;
  enter.keys = {Key::enter};
  // Both fields live on one screen, and the second click has to move the typing to "Lines" after
  // "Line" has lost its focus.
  for (const char* name : {"Line", "Lines"}) {
    SCOPED_TRACE(name);
    auto& field = player.get(name).get<TextField>();
    stage.click(player.get(name).rect().world_center());
    stage.tick(typing);
    stage.tick(enter);
    stage.tick(typing);
    // In "Line" Enter drops the focus, so the second "a" reaches no field and the text stays "a".
    // In "Lines" the focus remains and the same three frames give "a", a line break and "a".
    EXPECT_EQ(field.text(), field.multi_line() ? "a\na" : "a");
    EXPECT_EQ(field.focused(), field.multi_line());
  }
}

// Within one frame, an erase or a new line acts where it came among the letters typed.
TEST(TextFields, TakeKeysAndTypedTextOfOneFrameInTheirOrder) {
  Stage stage;
  stage.add_screen("t", R"([{"name": "Field", "rect": {"size": [400, 100]}, "image": {},
                             "text_field": {"multi_line": true}}])");
  Player& player = stage.start("t");
  auto& field = player.get("Field").get<TextField>();
  stage.click(player.get("Field").rect().world_center());
  // A piece of typed text and the key pressed right after it, if there was one.
  struct Step {
    std::string typed;
    std::optional<Key> key;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string kept;
  };
  // The first case sends "linhax" with one backspace after the fifth letter. Erasing before all
  // the text would keep "linhax" and erasing after it would keep "linha"; only the right place
  // gives "linhx".
  const std::vector<Case> cases{
      {"an erase after a quick letter", {{"linh", {}}, {"a", Key::backspace}, {"x", {}}}, "linhx"},
      {"an erase before a letter", {{"ab", Key::backspace}, {"c", {}}}, "ac"},
      {"a new line between words", {{"um", Key::enter}, {"dois", {}}}, "um\ndois"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The one click above serves all the cases, so emptying the field must leave it focused.
    field.set_text("");
    player::FrameInput frame;
    for (const Step& step : c.steps) {
      frame.typed += step.typed;
      // The key is added between two pieces of text because its place is given by what the frame
      // holds at that moment. Gathering all the text first would put each key at the end.
      if (step.key) frame.add_key(*step.key);
    }
    stage.tick(frame);
    EXPECT_EQ(field.text(), c.kept);
  }
}

// The limit of 3 counts characters, not bytes. The calls go straight to type, so this field needs
// no click and no frame.
TEST(TextFields, CountTheirLimitInCharactersAndNeverCutOneApart) {
  Stage stage;
  stage.add_screen("t", R"([{"name": "Field", "text_field": {"limit": 3}}])");
  Player& player = stage.start("t");
  auto& field = player.get("Field").get<TextField>();
  struct Case {
    const char* name;
    std::string typed;
    std::string kept;
  };
  // Malformed bytes count too: "1", the lone C3 and "2" make three characters, so the torn E2 82
  // and the "3" are dropped. The literals are split because a hex escape in C++ takes in every hex
  // digit after it, so "\xC3" directly followed by 2 would be read as one number.
  const Case cases[] = {
      {"ascii", "12345", "123"},
      {"two-byte letters", "éçãõ", "éçã"},
      {"an emoji at the cut", "12\U0001F600\U0001F600", "12\U0001F600"},
      {"a torn sequence counts as one",
       "1\xC3"
       "2\xE2\x82"
       "3",
       "1\xC3"
       "2"},
      {"stray continuation bytes", "\x80\x80\x80\x80", "\x80\x80\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.set_text("");
    field.type(c.typed);
    EXPECT_EQ(field.text(), c.kept);
  }
  // The emoji is four bytes long, and one erase has to take all of them and leave the "1" before
  // it.
  field.set_text("1\U0001F600");
  field.erase_last_character();
  EXPECT_EQ(field.text(), "1");

  // A long paste is cut in one pass; a quadratic cut would take minutes here.
  field.set_text("");
  field.type(std::string(4'000'000, 'x'));
  EXPECT_EQ(field.text(), "xxx");
}

// The value comes back exactly as set, even outside 0 to 1, while the handle stays within the bar.
// Both are checked right after the setter, without a tick.
TEST(Scrollbars, StoreTheValueAsGivenAndClampOnlyTheHandle) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "Bar", "rect": {"size": [20, 400]}, "image": {}, "scrollbar": {"handle": "Handle", "size": 0.25},
     "children": [{"name": "Handle", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1]}, "image": {}}]}])");
  Player& player = stage.start("t");
  auto& bar = player.get("Bar").get<Scrollbar>();
  const Object& handle = player.get("Handle");
  struct Case {
    Scrollbar::Direction direction;
    float value;
    float handle_bottom;
  };
  // A handle of size 0.25 leaves 0.75 of the bar to travel. Its lower anchor is the clamped value
  // times 0.75, so 0.5 gives 0.375. From top to bottom the value is turned round first: 0.25
  // becomes 0.75, and 0.75 times 0.75 is 0.5625.
  const Case cases[] = {
      {Scrollbar::Direction::bottom_to_top, 0.0F, 0.0F},     {Scrollbar::Direction::bottom_to_top, 0.5F, 0.375F},
      {Scrollbar::Direction::bottom_to_top, 1.0F, 0.75F},    {Scrollbar::Direction::bottom_to_top, 1.02F, 0.75F},
      {Scrollbar::Direction::bottom_to_top, -0.1F, 0.0F},    {Scrollbar::Direction::top_to_bottom, 1.02F, 0.0F},
      {Scrollbar::Direction::top_to_bottom, 0.25F, 0.5625F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    bar.set_direction(c.direction);
    bar.set_value(c.value);
    EXPECT_EQ(bar.value(), c.value);
    // The handle is placed by its anchors, as shares of the bar's height, so the upper one lies
    // 0.25 above the lower one in each case, past the ends of the range as well.
    EXPECT_FLOAT_EQ(handle.rect().anchor_min().y, c.handle_bottom);
    EXPECT_FLOAT_EQ(handle.rect().anchor_max().y, c.handle_bottom + 0.25F);
  }
}

class ScrollViews : public ::testing::Test {
 protected:
  // A view 400 high (y 520..920) over content 1000 high, and a bar beside it.
  ScrollViews() {
    // The content hangs from the view's top edge by its own top edge, so its position of 250 puts
    // its top at 1170. The bar's 0.5 differs from the 0.583 that this position amounts to, which
    // lets a test see which of the two wins.
    stage.add_screen("t", R"([
      {"name": "View", "rect": {"size": [400, 400]}, "image": {},
       "scroll_view": {"content": "Content", "scrollbar": "Bar", "movement": "clamped"},
       "children": [
         {"name": "Content",
          "rect": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1], "pos": [0, 250],
                   "size": [400, 1000]}}]},
      {"name": "Bar", "rect": {"pos": [300, 0], "size": [20, 400]}, "image": {},
       "scrollbar": {"handle": "Handle", "value": 0.5},
       "children": [{"name": "Handle", "image": {}}]}])");
    player = &stage.start("t");
    view = &player->get("View").get<ScrollView>();
    bar = &player->get("Bar").get<Scrollbar>();
    content = &player->get("Content");
  }

  [[nodiscard]] float content_top() const { return edge(1.0F); }
  [[nodiscard]] float content_bottom() const { return edge(0.0F); }

  Stage stage;
  // Filled in the constructor body, since the widgets can be looked up only once the stage has
  // started the screen.
  Player* player = nullptr;
  ScrollView* view = nullptr;
  Scrollbar* bar = nullptr;
  Object* content = nullptr;

 private:
  // World height of a point on the content, with share 0 at its lower edge and 1 at its upper one.
  // It goes through the world matrix, so the tests compare places on the canvas and not the
  // anchored position that the view itself changes.
  [[nodiscard]] float edge(float share) const {
    const Rect r = content->rect().local_rect();
    return content->rect().world_matrix().apply({0.0F, r.y + share * r.height}).y;
  }
};

TEST_F(ScrollViews, PutTheContentTopAtTheViewTopAtOneAndItsBottomAtTheViewBottomAtZero) {
  view->set_vertical_position(1.0F);
  EXPECT_FLOAT_EQ(content_top(), 920.0F);
  EXPECT_FLOAT_EQ(view->vertical_position(), 1.0F);

  view->set_vertical_position(0.0F);
  EXPECT_FLOAT_EQ(content_bottom(), 520.0F);
  EXPECT_FLOAT_EQ(view->vertical_position(), 0.0F);

  // The content is 600 higher than the view, so half way leaves its top 300 above the view's top:
  // 920 + 300 = 1220.
  view->set_vertical_position(0.5F);
  EXPECT_FLOAT_EQ(content_top(), 1220.0F);
}

// The steps build on one another: each starts from where the one before left the content.
TEST_F(ScrollViews, KeepTheirScrollbarInStepAndClampTheMovement) {
  stage.tick();
  // The bar's size is the visible share, 400 of 1000. Its value follows the content, which is
  // scrolled 250 of 600 from the top, and replaces the 0.5 given in the screen.
  EXPECT_FLOAT_EQ(bar->size(), 0.4F);
  EXPECT_FLOAT_EQ(bar->value(), 1.0F - 250.0F / 600.0F);

  // A positive amount moves towards the bottom. The movement stops at the end of the content, and
  // the result tells whether anything moved, so a further 10 from there gives false.
  EXPECT_TRUE(view->scroll_by(5000.0F));
  EXPECT_FLOAT_EQ(content_bottom(), 520.0F);
  EXPECT_FLOAT_EQ(bar->value(), 0.0F);
  EXPECT_FALSE(view->scroll_by(10.0F));

  EXPECT_TRUE(view->scroll_by(-5000.0F));
  EXPECT_FLOAT_EQ(content_top(), 920.0F);
  EXPECT_FLOAT_EQ(bar->value(), 1.0F);

  // The link works the other way as well, and without a tick: at 0.25 the content is 0.75 of 600,
  // that is 450, above its top position.
  bar->set_value(0.25F);
  EXPECT_FLOAT_EQ(view->vertical_position(), 0.25F);
  EXPECT_FLOAT_EQ(content_top(), 920.0F + 450.0F);

  // This goes past the view's own methods and leaves the content's top 300 below the view's top.
  // The next tick has to pull it back and bring the bar along.
  content->rect().set_anchored_position(Vec2{0.0F, -300.0F});
  stage.tick();
  EXPECT_FLOAT_EQ(content_top(), 920.0F);
  EXPECT_FLOAT_EQ(bar->value(), 1.0F);
}

// Each setter is called twice with the same value: the first call must change the revision and the
// second must leave it alone. A setter that counted every call would make an unchanged screen look
// changed.
TEST(LookRevision, StaysWhenASetterGetsTheValueItAlreadyHas) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "Box", "image": {}},
    {"name": "View", "rect": {"size": [400, 400]},
     "scroll_view": {"content": "Content", "scrollbar": "Bar", "movement": "clamped"},
     "children": [{"name": "Content", "rect": {"size": [400, 1000]}, "text": {"text": "a"}}]},
    {"name": "Bar", "rect": {"pos": [300, 0], "size": [20, 400]}, "scrollbar": {"handle": "Handle"},
     "children": [{"name": "Handle", "image": {}}]},
    {"name": "Field", "text_field": {"placeholder": "Hint"}, "children": [{"name": "Hint", "text": {}}]},
    {"name": "Sign", "label": {}}])");
  Player& player = stage.start("t");
  // One frame first, so that the scroll view and its bar have met before the cases begin.
  stage.tick();
  Object& box = player.get("Box");
  auto& text = player.get("Content").get<Text>();
  auto& label = player.get("Sign").get<player::Label>();
  auto& bar = player.get("Bar").get<Scrollbar>();
  auto& view = player.get("View").get<ScrollView>();
  auto& field = player.get("Field").get<TextField>();
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  // The cases share one player and nothing is undone between them. The box is inactive from the
  // first case on, and its later setters must still count. A new case has to set a value that
  // differs from what the earlier ones left: the scroll position leaves the linked bar at 0.7, so
  // 0.3 is still a change.
  const Case cases[] = {
      {"object active", [&] { box.set_active(false); }},
      {"object clipping", [&] { box.set_clips_children(true); }},
      {"anchors",
       [&] {
         box.rect().set_anchors({0.0F, 0.0F}, {0.5F, 0.5F});
       }},
      {"pivot",
       [&] {
         box.rect().set_pivot({0.0F, 0.0F});
       }},
      {"anchored position",
       [&] {
         box.rect().set_anchored_position(Vec2{4.0F, 5.0F});
       }},
      {"size",
       [&] {
         box.rect().set_size_delta({300.0F, 300.0F});
       }},
      {"scale",
       [&] {
         box.rect().set_scale({2.0F, 2.0F, 1.0F});
       }},
      {"rotation",
       [&] {
         box.rect().set_rotation({0.0F, 0.0F, 10.0F});
       }},
      {"image colour",
       [&] {
         box.get<player::Image>().set_color({0.2F, 0.3F, 0.4F, 1.0F});
       }},
      {"widget enabled", [&] { box.get<player::Image>().set_enabled(false); }},
      {"text", [&] { text.set_text("b"); }},
      {"text size", [&] { text.set_font_size(30); }},
      {"text colour",
       [&] {
         text.set_color({1.0F, 0.0F, 0.0F, 1.0F});
       }},
      {"label text", [&] { label.set_text("b"); }},
      {"label size", [&] { label.set_font_size(20.0F); }},
      {"label colour",
       [&] {
         label.set_color({0.0F, 1.0F, 0.0F, 1.0F});
       }},
      {"scrollbar size", [&] { bar.set_size(0.5F); }},
      {"scroll position", [&] { view.set_vertical_position(0.7F); }},
      {"scrollbar value", [&] { bar.set_value(0.3F); }},
      {"field text", [&] { field.set_text("7"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = player.look_revision();
    c.set();
    const std::uint64_t changed = player.look_revision();
    // Only a difference is asked for, not a step of one, as a setter may touch more than one
    // thing.
    EXPECT_NE(changed, before);
    c.set();
    EXPECT_EQ(player.look_revision(), changed);
  }
}

// The view, its bar and the height fitter all do work in a frame, and none of it may count as a
// change once they have settled.
TEST(LookRevision, StaysThroughIdleFrames) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "View", "rect": {"size": [400, 400]}, "image": {},
     "scroll_view": {"content": "Content", "scrollbar": "Bar", "movement": "clamped"},
     "children": [{"name": "Content", "rect": {"pos": [0, -100], "size": [400, 1000]}, "text": {"text": "a"},
                   "height_fitter": {}}]},
    {"name": "Bar", "rect": {"pos": [300, 0], "size": [20, 400]}, "scrollbar": {"handle": "Handle"},
     "children": [{"name": "Handle", "image": {}}]}])");
  Player& player = stage.start("t");
  stage.tick();
  // Taken after the first tick, because that frame may still fit the height and move the content.
  const std::uint64_t settled = player.look_revision();
  for (int i = 0; i < 3; ++i) stage.tick();
  EXPECT_EQ(player.look_revision(), settled);
}

// The text needs a height of 30 at this width, and 50 once it has 45 characters. The hook records
// what a controller sees during a frame, before that frame's layout.
TEST(HeightFitters, SetTheHeightToTheTextInTheLayoutPassOfTheFrame) {
  Stage stage;
  stage.add_screen("t", R"([
    {"name": "Verse", "rect": {"size": [100, 10]}, "text": {"size": 10, "text": "0123456789012345678901234"},
     "height_fitter": {}, "controllers": [{"class": "Probe"}]}])");
  std::vector<float> seen;
  // The hook is in place before start, so it sees the first frame too. In the second it changes
  // the text, which the layout pass of that same frame must still take up.
  stage.hooks["Verse"].frame = [&seen](Probe& verse) {
    seen.push_back(verse.object().rect().size().y);
    if (verse.player().frame_count() == 2) verse.object().get<Text>().set_text(std::string(45, 'x'));
  };
  Player& player = stage.start("t");
  // Starting alone fits nothing: the height is still the 10 from the screen.
  EXPECT_EQ(player.get("Verse").rect().size().y, 10.0F);

  stage.tick();
  stage.tick();
  EXPECT_EQ(player.get("Verse").rect().size().y, 50.0F);
  // The first frame saw the old 10 and the second the 30 fitted at the end of the first. The 50 is
  // missing here because it came after the second hook had run.
  EXPECT_EQ(seen, std::vector<float>({10.0F, 30.0F}));
}

}  // namespace
}  // namespace player_test
