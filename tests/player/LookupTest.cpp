/*
 * Pins how the player finds objects by name: active ones only, in tree order, the active screen
 * before the survivors, with a revision number that tells when an earlier result may be stale. The
 * tests share a small tree in which names are repeated or hidden under inactive parents; find
 * answers null where get throws Missing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Stage.hpp"
#include "player/Failure.hpp"
#include "player/scene/Object.hpp"

namespace player_test {
namespace {

using player::Object;
using player::Player;

class Lookup : public ::testing::Test {
 protected:
  Lookup() {
    stage.add_screen("t", R"([
      {"name": "Ghost", "active": false},
      {"name": "Holder", "children": [
        {"name": "Twin", "children": [{"name": "Marker"}]},
        {"name": "Ghost"}]},
      {"name": "Twin"},
      {"name": "Asleep", "active": false, "children": [{"name": "Deep"}]}])");
    player = &stage.start("t");
  }

  // Both get and at throw, so a wrong parent name or index ends the test instead of yielding a bad
  // reference. An inactive parent counts as missing.
  [[nodiscard]] Object& child_of(std::string_view parent, std::size_t index) const {
    return *player->get(parent).children().at(index);
  }

  Stage stage;
  Player* player = nullptr;
};

TEST_F(Lookup, FindsActiveObjectsOnly) {
  EXPECT_EQ(player->find("Ghost"), &child_of("Holder", 1));
  // Deep is active itself, but its parent Asleep is not.
  EXPECT_EQ(player->find("Deep"), nullptr);

  player->get("Holder").set_active(false);
  EXPECT_EQ(player->find("Ghost"), nullptr);
}

TEST_F(Lookup, TakesTheFirstOfSeveralInTreeOrder) {
  // Tree order is depth first: Holder's child comes before the root Twin, though it lies deeper.
  Object& inner = child_of("Holder", 0);
  Object& outer = *player->active_screen().roots().at(2);
  ASSERT_EQ(outer.name(), "Twin");

  EXPECT_EQ(player->find("Twin"), &inner);
  inner.set_active(false);
  EXPECT_EQ(player->find("Twin"), &outer);
  inner.set_active(true);
  // Re-parented, the inner one now comes after the outer one.
  inner.set_parent(nullptr);
  EXPECT_EQ(player->find("Twin"), &outer);
}

// A step may keep what it looked up for as long as the lookup revision stands: every change that
// can change what a lookup finds moves it, and a mere move or recolouring does not.
TEST_F(Lookup, ItsRevisionMovesWithEveryChangeOfWhatALookupFindsAndOnlyThen) {
  struct Change {
    const char* what;
    std::function<void(Player&)> make;
    bool moves;
  };
  // The changes run in order on one tree and lean on each other: Holder becomes Held before its
  // child at index 1 is moved out, and Fresh is created before it is destroyed.
  const std::vector<Change> changes{
      {"a move",
       [](Player& p) {
         p.get("Holder").rect().set_anchored_position(player::Vec2{5.0F, 5.0F});
       },
       false},
      {"a deactivation", [](Player& p) { p.get("Twin").set_active(false); }, true},
      {"an activation", [](Player& p) { p.active_screen().roots().at(0)->set_active(true); }, true},
      {"a renaming", [](Player& p) { p.get("Holder").set_name("Held"); }, true},
      {"a new parent", [](Player& p) { p.get("Held").children().at(1)->set_parent(nullptr); }, true},
      {"a new object", [](Player& p) { p.create_object("Fresh"); }, true},
      {"a destruction, once flushed",
       [this](Player& p) {
         // After destroy alone the object can still be found until the frame ends, so the tick is
         // part of the change.
         p.destroy(p.get("Fresh"));
         stage.tick();
       },
       true},
  };
  for (const Change& change : changes) {
    const std::uint64_t before = player->lookup_revision();
    change.make(*player);
    EXPECT_EQ(player->lookup_revision() != before, change.moves) << change.what;
  }
}

TEST_F(Lookup, SearchesTheActiveScreenBeforeTheSurvivors) {
  stage.add_screen("next", R"([{"name": "Deck", "children": [{"name": "Twin"}]}])");
  // This is the Twin under Holder, the one with the Marker child. The reference stays good after
  // the load because the object outlives its screen.
  Object& survivor = player->get("Twin");
  player->mark_survivor(survivor);
  player->load_screen("next");
  stage.tick();

  Object& local = child_of("Deck", 0);
  EXPECT_EQ(player->find("Twin"), &local);
  // Marker exists nowhere on the new screen, so the search goes on into the survivors.
  EXPECT_EQ(player->find("Marker"), survivor.children().at(0).get());
  player->destroy(local);
  stage.tick();
  EXPECT_EQ(player->find("Twin"), &survivor);
}

TEST_F(Lookup, FollowsARename) {
  Object& holder = player->get("Holder");
  holder.set_name("Keeper");
  EXPECT_EQ(player->find("Keeper"), &holder);
  EXPECT_EQ(player->find("Holder"), nullptr);

  Object& made = player->create_object("Fresh");
  EXPECT_EQ(player->find("Fresh"), &made);
}

TEST_F(Lookup, QuietFindAnswersNullWhileLoudGetThrowsMissingNamingTheObject) {
  EXPECT_EQ(player->find("Nowhere"), nullptr);
  try {
    static_cast<void>(player->get("Nowhere"));
    FAIL() << "get found an object that does not exist";
  } catch (const player::Missing& missing) {
    EXPECT_NE(std::string(missing.what()).find("\"Nowhere\""), std::string::npos) << missing.what();
  }
  // An object that exists but is inactive counts as missing too.
  EXPECT_THROW(static_cast<void>(player->get("Deep")), player::Missing);
}

}  // namespace
}  // namespace player_test
