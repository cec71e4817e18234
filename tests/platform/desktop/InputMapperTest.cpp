/*
 * Builds SDL events by hand, sends them through SDL's queue and checks the FrameInput that
 * InputMapper makes of them: pointer events on the canvas, wheel, keys, typed text and app state.
 * The free functions fill one SDL_Event each, and the fixture's map() pushes a list of them, polls
 * the queue dry and returns one frame's input. The mapper outlives a map() call, so window size
 * and app state carry over to the next frame, and tests that need a clean start assign a new
 * InputMapper. Expected positions are on a canvas 800 wide and 1440 high with y up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include "DummyVideo.hpp"
#include "platform/desktop/InputMapper.hpp"

namespace desktop {
namespace {

using player::AppState;
using player::FrameInput;
using player::Key;
using player::PointerEvent;
using player::Vec2;
using Kind = player::PointerEvent::Kind;

// The fields are filled by position, in the order SDL_MouseButtonEvent declares them. The state
// says pressed for a release too, so the type is what tells the two apart.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.button = {type, 0, 1, which, button, SDL_PRESSED, 1, 0, x, y};
  return event;
}

SDL_Event motion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.motion = {SDL_MOUSEMOTION, 0, 1, which, 0, x, y, 0, 0};
  return event;
}

SDL_Event wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  // The cast cuts a fraction off, so 0.25 notches gives y = 0 here and only preciseY carries the
  // movement.
  event.wheel.y = static_cast<Sint32>(notches);
  event.wheel.preciseY = notches;
  event.wheel.direction = direction;
  event.wheel.mouseX = x;
  event.wheel.mouseY = y;
  return event;
}

// x and y are fractions of the window from 0 to 1 with y down, not pixels: in the 450x810 window
// (0.25, 0.75) is canvas point (200, 360).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event event{};
  event.tfinger = {type, 0, touch, id, x, y, 0.0F, 0.0F, 1.0F, 1};
  return event;
}

SDL_Event key(SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  return event;
}

SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  // At most one byte less than the buffer is copied, and the event starts zeroed, so the text
  // stays terminated even when it is cut.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event window(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  // For a size change data1 and data2 are the new width and height; the other window events here
  // leave them 0.
  event.window = {SDL_WINDOWEVENT, 0, 1, static_cast<Uint8>(id), 0, 0, 0, data1, data2};
  return event;
}

SDL_Event of_type(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

void expect_near(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3F);
  EXPECT_NEAR(actual.y, expected.y, 1e-3F);
}

void expect_pointer(const FrameInput& input, std::initializer_list<PointerEvent> expected) {
  // A wrong count returns from this function here, which keeps the loop from moving want past the
  // end of the expected list.
  ASSERT_EQ(input.pointer.size(), expected.size());
  auto want = expected.begin();
  for (const PointerEvent& got : input.pointer) {
    EXPECT_EQ(got.kind, want->kind);
    expect_near(got.position, want->position);
    ++want;
  }
}

class InputMapperTest : public DummyVideo {
 protected:
  // Through SDL's own queue, so the events are what SDL hands out, not what the test built.
  FrameInput map(std::initializer_list<SDL_Event> events) {
    // The loop copies each event because SDL_PushEvent takes a non-const pointer and the list's
    // elements are const. It returns 1 only when the event was queued; 0 means a filter dropped
    // it.
    for (SDL_Event event : events) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    FrameInput input;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) mapper.add(event, input);
    return input;
  }

  // 450x810 has the canvas's own proportions at a scale of 0.5625, so there are no bars unless a
  // test changes the size.
  InputMapper mapper{450, 810};
};

// A click at window pixel (x, y), y down, and the canvas point it must give.
struct PlacementCase {
  int window_width;
  int window_height;
  int x;
  int y;
  Vec2 canvas;
};

TEST_F(InputMapperTest, ClicksLandOnTheCanvasPointDrawnUnderThem) {
  // The smaller of the two scales counts, and the rest is split into bars. For 1000x810 it is
  // min(1000/800, 810/1440) = 0.5625, so the picture is 450 wide with bars of (1000 - 450) / 2 =
  // 275, and x = 100 gives (100 - 275) / 0.5625 = -311.111.
  const std::vector<PlacementCase> cases{
      {450, 810, 225, 405, {400, 720}},         // the centre
      {450, 810, 0, 0, {0, 1440}},              // top left is the canvas's top: y up
      {450, 810, 450, 810, {800, 0}},           // bottom right
      {1000, 810, 275, 0, {0, 1440}},           // bars left and right
      {1000, 810, 725, 810, {800, 0}},          // the other corner
      {1000, 810, 100, 405, {-311.111F, 720}},  // in a bar: off the canvas
      {450, 1000, 0, 95, {0, 1440}},            // bars above and below
      {450, 1000, 450, 905, {800, 0}},          // the other corner
      {900, 1620, 450, 810, {400, 720}},        // twice the size
      {451, 810, 0, 0, {0, 1440}},              // the odd pixel left over goes right, as the renderer puts it
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_width << "x" << c.window_height << " at " << c.x << "," << c.y);
    mapper = InputMapper(c.window_width, c.window_height);
    expect_pointer(map({mouse_button(SDL_MOUSEBUTTONDOWN, c.x, c.y)}), {{Kind::press, c.canvas}});
  }
}

TEST_F(InputMapperTest, FollowsTheWindowThroughAResize) {
  // The resize comes earlier in the same frame and must already count for the click: at the old
  // width x = 275 would be about 489 on the canvas, not 0. The release is reported though no press
  // came before it.
  const FrameInput input =
      map({window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 810), mouse_button(SDL_MOUSEBUTTONUP, 275, 0)});
  expect_pointer(input, {{Kind::release, {0, 1440}}});
}

TEST_F(InputMapperTest, MouseGivesOnePointerInOrderWithMovesCoalesced) {
  // Seven events give five: the moves to y = 400 and y = 360 become one at the later place, (810 -
  // 360) / 0.5625 = 800, and the right button gives nothing. Moves are not merged across a press
  // or release, or a drag would lose its order.
  const FrameInput input = map({motion(0, 0), mouse_button(SDL_MOUSEBUTTONDOWN, 225, 405), motion(225, 400),
                                motion(225, 360), mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                                mouse_button(SDL_MOUSEBUTTONUP, 225, 360), motion(0, 0)});
  expect_pointer(input, {{Kind::move, {0, 1440}},
                         {Kind::press, {400, 720}},
                         {Kind::move, {400, 800}},
                         {Kind::release, {400, 800}},
                         {Kind::move, {0, 1440}}});
}

TEST_F(InputMapperTest, FirstFingerIsThePointerAndTouchAsMouseIsIgnored) {
  // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID, and finger events it
  // makes from the mouse with SDL_MOUSE_TOUCHID. Counting these would report one press twice.
  // Finger 2 stays ignored through its move and release, as finger 1 was down first.
  const FrameInput input = map({
      finger(SDL_FINGERDOWN, 1, 0.5F, 0.5F),
      mouse_button(SDL_MOUSEBUTTONDOWN, 225, 405, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
      finger(SDL_FINGERDOWN, 2, 0.1F, 0.1F),
      finger(SDL_FINGERMOTION, 2, 0.2F, 0.2F),
      finger(SDL_FINGERMOTION, 1, 0.25F, 0.75F),
      motion(10, 10, SDL_TOUCH_MOUSEID),
      finger(SDL_FINGERUP, 2, 0.2F, 0.2F),
      finger(SDL_FINGERUP, 1, 0.25F, 0.75F),
      finger(SDL_FINGERDOWN, 3, 1.0F, 0.0F),  // once the first is up, the next finger leads
      finger(SDL_FINGERDOWN, 4, 0.5F, 0.5F, SDL_MOUSE_TOUCHID),
  });
  expect_pointer(
      input,
      {{Kind::press, {400, 720}}, {Kind::move, {200, 360}}, {Kind::release, {200, 360}}, {Kind::press, {800, 1440}}});
}

TEST_F(InputMapperTest, WheelUpScrollsTowardsTheTopAtTheMousePosition) {
  EXPECT_FLOAT_EQ(map({wheel(1.0F, 225, 405)}).wheel, 1.0F);
  EXPECT_FLOAT_EQ(map({wheel(-2.0F, 225, 405)}).wheel, -2.0F);
  // A flipped wheel reports the opposite sign, so -0.5 has to come out as 0.5.
  EXPECT_FLOAT_EQ(map({wheel(-0.5F, 225, 405, SDL_MOUSEWHEEL_FLIPPED)}).wheel, 0.5F);

  // Notches within a frame add up, 0.25 + 0.5 = 0.75, while the position is that of the last wheel
  // event.
  const FrameInput input = map({wheel(0.25F, 0, 0), wheel(0.5F, 450, 810)});
  EXPECT_FLOAT_EQ(input.wheel, 0.75F);
  ASSERT_TRUE(input.wheel_position.has_value());
  expect_near(*input.wheel_position, {800, 0});
  EXPECT_FALSE(map({motion(1, 1)}).wheel_position.has_value());
}

TEST_F(InputMapperTest, EscapeAndAndroidBackAreTheBackKeyOncePerPress) {
  EXPECT_TRUE(map({key(SDL_SCANCODE_ESCAPE)}).back_key);
  EXPECT_TRUE(map({key(SDL_SCANCODE_AC_BACK)}).back_key);
  // A held key sends repeats, and one press must not go back several times.
  EXPECT_FALSE(map({key(SDL_SCANCODE_ESCAPE, 1)}).back_key);
  EXPECT_TRUE(map({key(SDL_SCANCODE_ESCAPE)}).keys.empty());
}

TEST_F(InputMapperTest, EditingKeysInOrderWithHeldOnesRepeatingButEnter) {
  // Eleven events give eight keys: the repeated Return is dropped, the keypad's Enter counts as
  // Enter, and A and Tab give none. A letter reaches typed through a text event, not its key
  // event, so typed stays empty.
  const FrameInput input =
      map({key(SDL_SCANCODE_LEFT), key(SDL_SCANCODE_RIGHT), key(SDL_SCANCODE_UP), key(SDL_SCANCODE_DOWN),
           key(SDL_SCANCODE_BACKSPACE), key(SDL_SCANCODE_BACKSPACE, 1), key(SDL_SCANCODE_RETURN),
           key(SDL_SCANCODE_RETURN, 1), key(SDL_SCANCODE_KP_ENTER), key(SDL_SCANCODE_A), key(SDL_SCANCODE_TAB)});
  EXPECT_EQ(input.keys, (std::vector<Key>{Key::left, Key::right, Key::up, Key::down, Key::backspace, Key::backspace,
                                          Key::enter, Key::enter}));
  EXPECT_FALSE(input.back_key);
  EXPECT_TRUE(input.typed.empty());
}

TEST_F(InputMapperTest, TypedTextJoinsTheFramesTextEvents) {
  EXPECT_EQ(map({text("Gê"), text("nesis 1"), text(":1")}).typed, "Gênesis 1:1");
}

// Each case is a run of frames from a fresh window: the window events of each frame and the app
// state that frame reports (none: no change).
struct StateCase {
  const char* what;
  // frames[i] is checked against reported[i], so both lists need the same length.
  std::vector<std::vector<SDL_Event>> frames;
  std::vector<std::optional<AppState>> reported;
};

TEST_F(InputMapperTest, OnlyAWindowOutOfSightIsInTheBackgroundAndOnlyChangesAreReported) {
  // Losing the focus alone reports nothing, and neither does being hidden when already minimised.
  // What counts is the state at the end of a frame against the last one reported, so away and back
  // in one frame gives none.
  const auto w = [](SDL_WindowEventID id) { return window(id); };
  constexpr auto background = AppState::background;
  constexpr auto foreground = AppState::foreground;
  const std::vector<StateCase> cases{
      {"another window takes the keyboard and gives it back",
       {{w(SDL_WINDOWEVENT_FOCUS_LOST)}, {w(SDL_WINDOWEVENT_FOCUS_GAINED)}},
       {std::nullopt, std::nullopt}},
      {"minimised, then restored",
       {{w(SDL_WINDOWEVENT_FOCUS_LOST), w(SDL_WINDOWEVENT_MINIMIZED)},
        {w(SDL_WINDOWEVENT_HIDDEN)},
        {w(SDL_WINDOWEVENT_SHOWN), w(SDL_WINDOWEVENT_RESTORED), w(SDL_WINDOWEVENT_FOCUS_GAINED)}},
       {background, std::nullopt, foreground}},
      {"hidden, then shown", {{w(SDL_WINDOWEVENT_HIDDEN)}, {w(SDL_WINDOWEVENT_SHOWN)}}, {background, foreground}},
      {"minimised and given back maximised, or only focused again",
       {{w(SDL_WINDOWEVENT_MINIMIZED)},
        {w(SDL_WINDOWEVENT_MAXIMIZED)},
        {w(SDL_WINDOWEVENT_MINIMIZED)},
        {w(SDL_WINDOWEVENT_FOCUS_GAINED)}},
       {background, foreground, background, foreground}},
      {"away and back within one frame", {{w(SDL_WINDOWEVENT_MINIMIZED), w(SDL_WINDOWEVENT_RESTORED)}}, {std::nullopt}},
      {"the system's own background and foreground",
       {{of_type(SDL_APP_WILLENTERBACKGROUND)}, {of_type(SDL_APP_DIDENTERFOREGROUND)}},
       {background, foreground}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new mapper keeps the state a case ends in from deciding what the next one reports.
    mapper = InputMapper(450, 810);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      for (SDL_Event event : c.frames[i]) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
      // The frame's events are already queued, so map() is given none and only polls.
      EXPECT_EQ(map({}).app_state, c.reported[i]) << "frame " << i;
    }
    EXPECT_FALSE(mapper.quit_requested());
  }
}

TEST_F(InputMapperTest, QuitAndClosingTheWindowEndInTheBackground) {
  for (const SDL_Event& quit : {of_type(SDL_QUIT), window(SDL_WINDOWEVENT_CLOSE)}) {
    mapper = InputMapper(450, 810);
    const FrameInput input = map({quit});
    EXPECT_TRUE(mapper.quit_requested());
    EXPECT_EQ(input.app_state, AppState::background);
  }
  mapper = InputMapper(450, 810);
  // This frame only puts the mapper in the background; the quit after it is then no change of
  // state, but must still be noted.
  map({window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_EQ(map({of_type(SDL_QUIT)}).app_state, std::nullopt);
  EXPECT_TRUE(mapper.quit_requested());
}

}  // namespace
}  // namespace desktop
