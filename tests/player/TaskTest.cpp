/*
 * Checks when delayed tasks, calls handed over from other threads and service steps run, and that
 * tasks and calls end with the controller that owns them. Time moves only through the frame times
 * given to tick, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "Stage.hpp"
#include "player/scene/Object.hpp"

namespace player_test {
namespace {

using player::Player;

TEST(DelayedTasks, WaitInFrameTime) {
  struct Case {
    const char* name;
    std::vector<float> frame_times;
    std::size_t runs_in_frame;                                     // counted from 1
    std::vector<std::optional<player::AppState>> app_states = {};  // of the first frames
  };
  constexpr auto away = player::AppState::background;
  constexpr auto back = player::AppState::foreground;
  // The delay is 1 second, and these binary fractions add up without rounding: 0.5 + 0.25 + 0.125
  // + 0.125 reaches it in frame 4. In the last case frames 1 and 2 give 0.5, the two of 10 seconds
  // give nothing, and frames 5 and 6 give the rest.
  const Case cases[] = {
      {"quarter-second frames", {0.25F, 0.25F, 0.25F, 0.25F, 0.25F}, 4},
      {"one long frame", {10.0F, 0.25F}, 1},
      {"uneven frames", {0.5F, 0.25F, 0.125F, 0.125F, 0.25F}, 4},
      // The frame that leaves counts; the ones away, and the one back that spans the stay, do not.
      {"a stay in the background",
       {0.25F, 0.25F, 10.0F, 10.0F, 0.25F, 0.25F},
       6,
       {std::nullopt, away, std::nullopt, back}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    stage.add_screen("t", R"([{"name": "Owner", "controllers": [{"class": "Probe"}]}])");
    std::vector<std::uint64_t> ran_in;
    stage.hooks["Owner"].create = [&ran_in](Probe& probe) {
      probe.player().start_task(probe, 1.0F, [&ran_in, &probe] { ran_in.push_back(probe.player().frame_count()); });
    };
    stage.start("t");
    for (std::size_t i = 0; i < c.frame_times.size(); ++i) {
      player::FrameInput input;
      if (i < c.app_states.size()) input.app_state = c.app_states[i];
      stage.tick(input, c.frame_times[i]);
    }
    // One entry also proves that the task did not run again in later frames.
    EXPECT_EQ(ran_in, std::vector<std::uint64_t>({c.runs_in_frame}));
  }
}

class OwnedCalls : public ::testing::Test {
 protected:
  OwnedCalls() {
    stage.add_screen("t", R"([{"name": "Owner", "controllers": [{"class": "Probe"}]}])");
    stage.add_screen("elsewhere", "[]");
  }

  // The reference is good only while the object lives, so tests ask again after a load. The cast
  // throws if the controller is not a Probe.
  Probe& owner() const { return dynamic_cast<Probe&>(*stage.player().get("Owner").controllers().at(0)); }

  Stage stage;
  int runs = 0;
};

TEST_F(OwnedCalls, DelayedTasksDieWithTheirController) {
  stage.start("t");
  stage.player().start_task(owner(), 0.5F, [this] { ++runs; });
  stage.player().destroy(stage.player().get("Owner"));
  // Sixty default frames make about one second, well past the delay of 0.5.
  for (int i = 0; i < 60; ++i) stage.tick();

  stage.player().load_screen("t");
  stage.tick();
  stage.player().start_task(owner(), 0.5F, [this] { ++runs; });
  stage.player().load_screen("elsewhere");
  for (int i = 0; i < 60; ++i) stage.tick();

  EXPECT_EQ(runs, 0);
}

TEST_F(OwnedCalls, HandOversFromAnotherThreadWakeTheLoopAndRunOnTheMainThreadInTheNextFrame) {
  stage.start("t");
  const std::thread::id main_thread = std::this_thread::get_id();
  std::thread::id ran_on;
  std::thread::id woken_from;
  stage.player().scheduler().set_waker([&woken_from] { woken_from = std::this_thread::get_id(); });
  // The id is read here on the main thread; the new thread uses only the copy.
  std::thread sdk([this, &ran_on, owner_id = owner().id()] {
    stage.player().hand_over(owner_id, [this, &ran_on] {
      ++runs;
      ran_on = std::this_thread::get_id();
    });
  });
  const std::thread::id sdk_thread = sdk.get_id();
  // Joining first makes it sound to read what the thread wrote. The call itself is still queued,
  // so runs is 0 until the tick.
  sdk.join();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(woken_from, sdk_thread);

  stage.tick();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ran_on, main_thread);
  stage.tick();
  EXPECT_EQ(runs, 1);
}

TEST_F(OwnedCalls, TheNextDueTimeIsTheEarliestTaskOrServiceAndGoesWithThem) {
  Player& player = stage.start("t");
  EXPECT_EQ(player.next_due(), std::nullopt);
  stage.tick({}, 0.5F);
  player.start_task(owner(), 2.0F, [] {});
  player.start_task(owner(), 1.0F, [] {});
  // Due times are absolute: 0.5 now plus 1.0 is 1.5, and the other task is due at 2.5. The -1.0
  // makes a missing time fail the comparison.
  EXPECT_DOUBLE_EQ(player.next_due().value_or(-1.0), 1.5);

  std::optional<double> service_due = 1.25;
  const int busy = player.scheduler().add_service_step([] {}, [&service_due] { return service_due; });
  // A step without a due time has no effect on the answer.
  player.scheduler().add_service_step([] {});
  EXPECT_DOUBLE_EQ(player.next_due().value_or(-1.0), 1.25);
  service_due.reset();
  EXPECT_DOUBLE_EQ(player.next_due().value_or(-1.0), 1.5);
  // Earlier than both tasks, so it would show if the removed step were still asked.
  service_due = 0.75;
  player.scheduler().remove_service_step(busy);
  EXPECT_DOUBLE_EQ(player.next_due().value_or(-1.0), 1.5);

  // Brings the time to 1.5, exactly when the first task is due.
  stage.tick({}, 1.0F);
  EXPECT_DOUBLE_EQ(player.next_due().value_or(-1.0), 2.5) << "the first task ran";
  player.load_screen("elsewhere");
  stage.tick();
  EXPECT_EQ(player.next_due(), std::nullopt) << "the other one ended with its controller";
}

TEST_F(OwnedCalls, HandOversToAControllerThatIsGoneAreDropped) {
  Player& player = stage.start("t");
  // Kept as an id, since a reference would dangle once the controller is destroyed.
  const player::ControllerId gone = owner().id();
  player.destroy(player.get("Owner"));
  stage.tick();

  std::thread sdk([&player, gone, this] { player.hand_over(gone, [this] { ++runs; }); });
  sdk.join();
  stage.tick();

  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(stage.errors().empty());
}

}  // namespace
}  // namespace player_test
