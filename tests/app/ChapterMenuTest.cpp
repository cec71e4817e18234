/*
 * Calls the chapter menu's handlers directly, without a tap: a number past the last chapter must
 * leave both the stored index and the active screen alone, while 50 stores index 49 and opens
 * pagina1.
 */
#include <gtest/gtest.h>

#include "AppSession.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "app/navigation/buttons.hpp"
#include "player/Controller.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

navigation::buttons* chapter_menu(AppSession& app) {
  for (const auto& controller : app.get("Canvas").controllers()) {
    if (auto* menu = dynamic_cast<navigation::buttons*>(controller.get())) return menu;
  }
  return nullptr;
}

TEST(ChapterMenu, HandlersPastTheBookChangeNothingAndLoadNothing) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8");
  navigation::buttons* menu = chapter_menu(app);
  ASSERT_NE(menu, nullptr);
  // A known starting value: had 51 been stored the way 50 is, the field would read 50 instead of
  // 4.
  navigation::Scriptbutton::buttoncapi2 = 4;
  menu->Button(51);
  menu->Button(navigation::buttons::handler_slots);
  app.tick();
  EXPECT_EQ(navigation::Scriptbutton::buttoncapi2, 4);
  EXPECT_EQ(app.player().active_screen_name(), "inicio");

  menu->Button(50);
  app.tick();
  EXPECT_EQ(navigation::Scriptbutton::buttoncapi2, 49);
  EXPECT_EQ(app.player().active_screen_name(), "pagina1");
}

}  // namespace
