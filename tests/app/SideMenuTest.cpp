// The home screen's side menu: its motions as a table of one-frame transitions, and a whole
// open, drag-close and reopen by pointer.

#include <gtest/gtest.h>

#include <string>

#include "AppSession.hpp"
#include "app/appearance/modonoturno.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using appearance::modonoturno;

// Throws when the menu is missing, since a function that returns a reference cannot use the ASSERT
// macros.
modonoturno& side_menu(AppSession& app) {
  for (const auto& controller : app.get("PanelMenuLateral").controllers()) {
    if (auto* menu = dynamic_cast<modonoturno*>(controller.get())) return *menu;
  }
  throw std::logic_error("no side menu on PanelMenuLateral");
}

player::Scrollbar& menu_bar(AppSession& app) { return app.get("MenuBar").get<player::Scrollbar>(); }
player::Image& backdrop(AppSession& app) { return app.get("PanelMenuLateral").get<player::Image>(); }

// Puts all the events into one frame at one position, so a press and its release can arrive in the
// same tick.
player::FrameInput pointer(std::initializer_list<player::PointerEvent::Kind> kinds, player::Vec2 at) {
  player::FrameInput input;
  for (const auto kind : kinds) input.pointer.push_back({kind, at});
  return input;
}

// A click calls the menu's Clickm directly; tap_on_the_button sends pointer events to where the
// button stands, so it also covers the way from pointer to button.
enum class Input { none, press, release, press_and_release, click, tap_on_the_button };

// One row of the table: the state and bar value before the frame, the input, and the state and
// value after it.
struct MenuCase {
  const char* name;
  std::int32_t clico;
  std::int32_t clic;
  float value;
  Input input;
  std::int32_t clico_after;
  std::int32_t clic_after;
  float value_after;
};

class SideMenuStep : public ::testing::TestWithParam<MenuCase> {};

// A frame at 60 frames per second moves a running motion by 3 / 60 = 0.05.
TEST_P(SideMenuStep, OneFrameFromAStateWithAnInput) {
  const MenuCase& c = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8\nframes 1");
  modonoturno& menu = side_menu(app);
  menu.clico = c.clico;
  menu.clic = c.clic;
  // The menu's own tempo and the bar are set to the same value, so that the frame starts from a
  // consistent state whichever of them the menu reads.
  menu.tempo = c.value;
  menu_bar(app).set_value(c.value);
  backdrop(app).set_enabled(c.clico != modonoturno::never_opened);

  using Kind = player::PointerEvent::Kind;
  const player::Vec2 elsewhere{400.0F, 1400.0F};  // above the title: nothing to click
  const player::Vec2 button = app.get("ButtonMenu").rect().world_center();
  player::FrameInput input;
  switch (c.input) {
    case Input::none:
      break;
    case Input::press:
      input = pointer({Kind::press}, elsewhere);
      break;
    case Input::release:
      input = pointer({Kind::release}, elsewhere);
      break;
    case Input::press_and_release:
      input = pointer({Kind::press, Kind::release}, elsewhere);
      break;
    case Input::click:
      // Runs before the tick, so the frame that follows already moves the opening: the value goes
      // back to 1 and ends at 0.95.
      menu.Clickm();
      break;
    case Input::tap_on_the_button:
      // The setup above turned the backdrop on because clico is not never_opened. A menu closed by
      // a drag has it off, so it is turned off here to match.
      backdrop(app).set_enabled(false);
      input = pointer({Kind::press, Kind::release}, button);
      break;
  }
  app.tick(input);
  EXPECT_EQ(menu.clico, c.clico_after);
  EXPECT_EQ(menu.clic, c.clic_after);
  EXPECT_NEAR(menu_bar(app).value(), c.value_after, 1e-5F);
  EXPECT_EQ(menu_bar(app).size(), modonoturno::handle_size);
  // Checked only for rows where closing moved the bar. In the rows that stay at 1.02 the backdrop
  // is still as the setup left it, so nothing is asked of it there.
  if (c.clic_after == modonoturno::closing && c.value_after != c.value) {
    EXPECT_FALSE(backdrop(app).enabled());
  }
}

using M = modonoturno;
// The value runs from 1, closed, to 0, open. The rows at 0.35 and 0.34 pin the point where letting
// go turns from returning to closing, and the new motion takes its first step in the same frame:
// 0.35 becomes 0.40, 0.34 becomes 0.29. Motions stop only once past their end, so the last step
// may overshoot: an opening at 0.03 rests at -0.02. The names use underscores because GoogleTest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Transitions, SideMenuStep,
    ::testing::Values(
        MenuCase{"idle_ignores_a_tap", M::never_opened, M::none, 1.0F, Input::press_and_release, M::never_opened,
                 M::none, 1.0F},
        MenuCase{"at_rest_let_go_at_0_35_closes", M::opened, M::none, 0.35F, Input::release, M::opened, M::closing,
                 0.40F},
        MenuCase{"at_rest_let_go_at_0_34_returns", M::opened, M::none, 0.34F, Input::release, M::opened, M::returning,
                 0.29F},
        MenuCase{"at_rest_without_input_moves_nothing", M::opened, M::none, 0.2F, Input::none, M::opened, M::none,
                 0.2F},
        MenuCase{"closing_moves_up", M::opened, M::closing, 0.6F, Input::none, M::opened, M::closing, 0.65F},
        MenuCase{"closing_stops_past_one", M::opened, M::closing, 1.02F, Input::none, M::opened, M::closing, 1.02F},
        MenuCase{"closing_stops_where_a_press_finds_it", M::opened, M::closing, 0.6F, Input::press, M::opened, M::none,
                 0.6F},
        MenuCase{"returning_moves_down", M::opened, M::returning, 0.2F, Input::none, M::opened, M::returning, 0.15F},
        MenuCase{"returning_stops_past_zero", M::opened, M::returning, -0.03F, Input::none, M::opened, M::returning,
                 -0.03F},
        MenuCase{"returning_stops_where_a_press_finds_it", M::opened, M::returning, 0.2F, Input::press, M::opened,
                 M::none, 0.2F},
        MenuCase{"a_tap_on_the_closed_menu_closes_it_again", M::opened, M::closing, 1.02F, Input::press_and_release,
                 M::opened, M::closing, 1.02F},
        MenuCase{"opening_ignores_a_release", M::opening, M::none, 0.5F, Input::release, M::opening, M::none, 0.45F},
        MenuCase{"opening_comes_to_rest_past_zero", M::opening, M::none, 0.03F, Input::none, M::opened, M::none,
                 -0.02F},
        MenuCase{"a_click_restarts_the_opening_from_one", M::opened, M::returning, 0.5F, Input::click, M::opening,
                 M::none, 0.95F},
        MenuCase{"a_tap_of_the_button_in_one_frame_after_a_drag_close_opens", M::opened, M::closing, 1.02F,
                 Input::tap_on_the_button, M::opening, M::none, 0.95F}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SideMenu, OpensInAThirdOfASecondClosesByADragAndOpensAgain) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8\nframes 1");
  modonoturno& menu = side_menu(app);
  EXPECT_EQ(menu_bar(app).value(), 1.0F);
  EXPECT_FALSE(backdrop(app).enabled());

  app.play("tap ButtonMenu");
  const player::Color shade{23.0F / 255.0F, 24.0F / 255.0F, 9.0F / 255.0F, 202.0F / 255.0F};
  EXPECT_TRUE(backdrop(app).enabled());
  EXPECT_EQ(backdrop(app).color(), shade);
  int frames = 0;
  // The limit of 60 frames ends the loop if the menu never comes to rest; the time check below
  // then fails.
  while (menu.clico != modonoturno::opened && frames < 60) {
    app.tick();
    ++frames;
  }
  // At 0.05 a frame the way from 1 to 0 takes 20 frames, a third of a second. One frame is added
  // for the tap, which was played before counting began, and two frames either way are allowed.
  EXPECT_NEAR(static_cast<float>(frames + 1) / 60.0F, 1.0F / 3.0F, 2.0F / 60.0F);
  EXPECT_LE(menu_bar(app).value(), 0.0F);

  app.play("drag MenuPanel -300 0 0.2");
  EXPECT_EQ(menu.clic, modonoturno::closing);
  // The backdrop goes off as soon as the closing starts, not when it ends.
  EXPECT_FALSE(backdrop(app).enabled());
  // Half a second is 30 frames, enough for 1.5 at 0.05 a frame, so the closing gets past 1 from
  // wherever the drag left the bar.
  app.play("wait 0.5");
  EXPECT_GT(menu_bar(app).value(), 1.0F);

  app.play("tap 400 1400\nwait 0.5");
  EXPECT_GT(menu_bar(app).value(), 1.0F) << "a tap elsewhere leaves the closed menu closed";

  app.play("tap ButtonMenu\nwait 0.5");
  EXPECT_EQ(menu.clico, modonoturno::opened);
  EXPECT_LE(menu_bar(app).value(), 0.0F);
  EXPECT_TRUE(backdrop(app).enabled());
  // Counts from the start of the session, so an error logged at any step above fails the test.
  EXPECT_TRUE(app.errors_since(0).empty());
}

}  // namespace
