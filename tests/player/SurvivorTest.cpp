/*
 * Loads a second screen over one with a surviving object and checks, by trace and by lookup, that
 * the original stays with its child while the newcomer of the same class goes.
 */
#include <gtest/gtest.h>

#include "Stage.hpp"
#include "player/scene/Object.hpp"

namespace player_test {
namespace {

using player::Object;

// The app's single-instance pattern: keep the object through loads, and let a later copy go.
void stay_alone(Probe& probe) {
  probe.player().mark_survivor(probe.object());
  // The count includes the caller: the original sees 1 and stays, the copy sees 2 and destroys
  // itself.
  if (probe.player().count_controllers(probe.class_name()) > 1) probe.player().destroy(probe.object());
}

TEST(Survivors, StayThroughScreenLoadsWhileALaterCopyRemovesItselfBeforeItsCreateStep) {
  Stage stage;
  stage.add_screen("one", R"([
    {"name": "Keeper", "controllers": [{"class": "Keeper", "fields": {"tag": "original"}}],
     "children": [{"name": "Cargo"}]},
    {"name": "Scenery"}])");
  stage.add_screen("two", R"([
    {"name": "Keeper", "controllers": [{"class": "Keeper", "fields": {"tag": "copy"}}]},
    {"name": "Visitor"}])");
  stage.hooks["original"].load = stay_alone;
  stage.hooks["copy"].load = stay_alone;
  Object& keeper = stage.start("one").get("Keeper");
  // Drops the steps of the first screen, so the trace starts at the load.
  stage.trace.clear();

  stage.player().load_screen("two");
  stage.tick();
  stage.tick();

  // No "copy.create" or "copy.frame": the copy got no further than its load step.
  EXPECT_EQ(stage.trace, std::vector<std::string>({"original.frame", "copy.load", "original.frame"}));
  EXPECT_EQ(stage.player().active_screen_name(), "two");
  EXPECT_EQ(stage.player().find("Keeper"), &keeper);
  EXPECT_NE(stage.player().find("Cargo"), nullptr);
  EXPECT_EQ(stage.player().find("Scenery"), nullptr);
  EXPECT_NE(stage.player().find("Visitor"), nullptr);
  EXPECT_EQ(stage.player().count_controllers("Keeper"), 1);
  EXPECT_TRUE(stage.errors().empty());
}

}  // namespace
}  // namespace player_test
