// The simulated ad network in a small scene: answers on the main thread at their due frame,
// the outcomes of its settings, a shown ad that takes all input until it is closed or its time
// is up, the banner strip, and answers and events that outlive the controller that asked.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "host/Host.hpp"
#include "platform/adnetwork/SimulatedAdNetwork.hpp"
#include "player/Controller.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/services/AppStateNotifier.hpp"
#include "player/widgets/Button.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

using adnetwork::NetworkSettings;
using adnetwork::Outcome;
using adnetwork::SimulatedAdNetwork;
using Lines = std::vector<std::string>;

// Each tick advances the player by this much, so counts of frames stand for times: 6 frames make
// 0.1 s, 30 half a second, 60 a second.
constexpr float dt = 1.0F / 60.0F;
// Eleven characters of prefix, sixteen digits, a slash and ten digits make the 38 that the
// short_unit case names in its error. The refused units below each break this shape in a different
// way.
const std::string good_unit = "sim-app-ad-4821365097112358/6130285947";

// A controller that does what the test says on creation.
class Asker final : public player::Controller {
 public:
  explicit Asker(std::function<void(Asker&)>& on_create) : on_create_(on_create) {}
  void on_create() override {
    if (on_create_) on_create_(*this);
  }

 private:
  // A reference to the fixture's member, so the function has to be set before the scene creates
  // its controllers and has to outlive them.
  std::function<void(Asker&)>& on_create_;
};

// A scene of one full-canvas button behind everything, an Asker, and the network.
class Network : public ::testing::Test {
 protected:
  // The app's ads end before the network, as a host ends its app first.
  ~Network() override { ad.reset(); }

  // Anything the Asker should do on creation, load_on_create() included, has to be set before this
  // call, since the Asker is created in here. Calling it again replaces the host and the scene
  // with it.
  void start(NetworkSettings settings = {}) {
    host::AppDefinition app = support::scene_app(R"(
      {"name": "Behind", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
       "image": {}, "button": {}},
      {"name": "Asker", "controllers": [{"class": "Asker"}]})");
    app.register_controllers = [this](player::ControllerRegistry& registry) {
      registry.add("Asker", [this] { return std::make_unique<Asker>(on_create); });
    };
    host_ = std::make_unique<host::Host>(support::setup(std::move(app), data_));
    // The network needs the host's player, so it can only be made once the host exists, and it has
    // to be in place before start(), because the Asker may load an ad as soon as it is created.
    host_->services().ads = std::make_unique<SimulatedAdNetwork>(
        host_->player(), settings, [this](const nlohmann::json& event) { reports.push_back(event); });
    host_->start();
    player().get("Behind").get<player::Button>().add_listener(player::no_controller, [this] { ++behind_clicks; });
  }

  player::Player& player() { return host_->player(); }
  // The cast holds because start() put a SimulatedAdNetwork there; tests use it for calls such as
  // close_point() that go past the app's own interface.
  SimulatedAdNetwork& network() { return static_cast<SimulatedAdNetwork&>(*host_->services().ads); }
  // Usable only while the Asker object exists, so not after a test has destroyed it.
  Asker& asker() { return static_cast<Asker&>(*player().get("Asker").controllers().front()); }
  void frames(int count, const player::FrameInput& input = {}) {
    for (int i = 0; i < count; ++i) player().tick(input, dt);
  }
  // Press and release go in separate ticks, so a tap also moves time on by two frames. The y of a
  // point grows upwards.
  void tap(player::Vec2 at) {
    player::FrameInput down;
    down.pointer.push_back({player::PointerEvent::Kind::press, at});
    player::FrameInput up;
    up.pointer.push_back({player::PointerEvent::Kind::release, at});
    player().tick(down, dt);
    player().tick(up, dt);
  }

  // Loads a full-screen ad on creation; the ad and what its events did land here.
  void load_on_create(std::string unit = good_unit) {
    // The unit is copied into the function because it runs later, in start(), when the parameter
    // is gone.
    on_create = [this, unit](Asker& me) {
      me.player().services().ads().load(me, player::AdFormat::interstitial, unit, {}, [this](auto loaded, auto error) {
        // A refused load leaves one "error" line and a null ad, which is why tests check the ad
        // before they use it.
        if (error) trace.push_back("error " + error->text);
        if (!loaded) return;
        trace.push_back("loaded " + loaded->response_info().value_or(""));
        player::AdEvents events;
        events.paid = [this](const player::AdValue& v) {
          trace.push_back("paid " + std::to_string(v.amount) + " " + v.currency);
        };
        events.impression_recorded = [this] { trace.emplace_back("impression"); };
        events.clicked = [this] { trace.emplace_back("clicked"); };
        events.full_screen_opened = [this] { trace.emplace_back("opened"); };
        events.full_screen_closed = [this] { trace.emplace_back("closed"); };
        events.full_screen_failed = [this](const player::AdError& e) { trace.push_back("failed " + e.text); };
        // Set before the ad is handed to the test, so that no event of a later show is missed. The
        // callbacks capture the fixture and not the Asker, so they can still write to the trace
        // once the Asker is destroyed.
        loaded->set_events(std::move(events));
        // Keeps the ad past the callback; left in the parameter, it would be released when the
        // callback returns.
        ad = std::move(loaded);
      });
    };
  }

  std::function<void(Asker&)> on_create;
  std::vector<nlohmann::json> reports;
  Lines trace;
  // Declared before host_, so by member order alone it would be destroyed after the network; the
  // destructor's reset turns that round.
  std::unique_ptr<player::FullScreenAd> ad;
  int behind_clicks = 0;

 private:
  support::ScratchDirectory data_;
  // Declared last and so destroyed first, while the scratch directory, the trace and the functions
  // its callbacks use still exist.
  std::unique_ptr<host::Host> host_;
};

TEST_F(Network, AnswersComeOnTheMainThreadInTheFirstFramePastTheLatencyEveryRun) {
  for (int run = 0; run < 20; ++run) {
    // Runs 4, 9, 14 and 19 go without the worker thread and have to give the same frames as the
    // others.
    const bool threaded = run % 5 != 4;  // and now and then a network without its thread
    std::vector<std::pair<std::string, std::uint64_t>> answers;
    on_create = [&answers, main = std::this_thread::get_id()](Asker& me) {
      const auto note = [&answers, &me, main](const char* what) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        answers.emplace_back(what, me.player().frame_count());
      };
      me.player().services().ads().initialise(me, [note] { note("initialised"); });
      me.player().services().ads().load(me, player::AdFormat::app_open, good_unit, {},
                                        [note](auto /*ad*/, auto /*error*/) { note("loaded"); });
    };
    NetworkSettings settings;
    settings.latency = 0.1F;
    settings.worker_thread = threaded;
    start(settings);
    // Five frames are 0.083 s, short of the 0.1 s latency; the sixth reaches it, and both answers
    // have to carry frame 6, in the order they were asked for.
    frames(5);
    EXPECT_TRUE(answers.empty());
    frames(1);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[0], (std::pair<std::string, std::uint64_t>{"initialised", 6}));
    EXPECT_EQ(answers[1], (std::pair<std::string, std::uint64_t>{"loaded", 6}));
    // The function holds a reference to this run's answers, which end with the loop's body.
    on_create = {};
  }
}

struct OutcomeCase {
  const char* name;
  Outcome outcome;
  std::string unit;
  Lines after_load;  // what the load and a show of its ad bring, in order
};

class Outcomes : public Network, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcomes, EachSettingGivesItsAnswersAndEvents) {
  const OutcomeCase& c = GetParam();
  NetworkSettings settings;
  settings.outcome = c.outcome;
  load_on_create(c.unit);
  start(settings);
  // Half a second, to get past the default latency, which this test leaves as it is.
  frames(30);
  // Only the fill and showfail cases get an ad; for the others the error line is already the whole
  // trace.
  if (ad) {
    EXPECT_TRUE(ad->can_show());
    ad->show();
    EXPECT_FALSE(ad->can_show()) << "an ad is shown once";
    frames(1);
    // There is a close point only while a full-screen ad is up, so a show that failed has nothing
    // to tap.
    if (network().close_point()) tap(*network().close_point());
  }
  frames(1);
  // Has to stop the test on a mismatch, since the loop below uses the trace's index on the
  // expected lines.
  ASSERT_EQ(trace.size(), c.after_load.size());
  // Expected lines are only beginnings: "paid " accepts any amount and currency, and the unit
  // errors need not spell out their reason.
  for (std::size_t i = 0; i < trace.size(); ++i) EXPECT_TRUE(trace[i].starts_with(c.after_load[i])) << trace[i];
}

// The three cases with a bad unit ask for a fill, so their error can only come from the check of
// the unit. The last two have the full 38 characters, so it is not their length that is refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, Outcomes,
    ::testing::Values(
        OutcomeCase{"fill",
                    Outcome::fill,
                    good_unit,
                    {"loaded {network: simulated", "opened", "impression", "paid ", "closed"}},
        OutcomeCase{"nofill", Outcome::nofill, good_unit, {"error Code 3: No fill."}},
        OutcomeCase{"error", Outcome::error, good_unit, {"error Code 2: Network error."}},
        OutcomeCase{"showfail", Outcome::showfail, good_unit, {"loaded ", "failed Code 5: The ad failed to open."}},
        OutcomeCase{"short_unit",
                    Outcome::fill,
                    "sim-app-ad-123/456",
                    {"error Code 1: Invalid ad unit identifier \"sim-app-ad-123/456\": expected 38 characters"}},
        OutcomeCase{"foreign_prefix",
                    Outcome::fill,
                    "xx-app-pub-4821365097112358/6130285947",
                    {"error Code 1: Invalid ad unit identifier"}},
        OutcomeCase{"letters_in_digits",
                    Outcome::fill,
                    "sim-app-ad-48213650971123X8/6130285947",
                    {"error Code 1: Invalid ad unit identifier"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Network, AShownAdTakesAllInputUntilItsCloseControlIsPressed) {
  load_on_create();
  start();
  std::vector<player::AppState> states;
  player().services().app_states().add(asker().id(), [&states](player::AppState s) { states.push_back(s); });
  frames(30);
  ASSERT_TRUE(ad);
  // Shows that this point reaches the button while no ad is up, so that the count staying at 1
  // later means the ad took the input.
  tap({400.0F, 700.0F});
  ASSERT_EQ(behind_clicks, 1);

  ad->show();
  frames(1);
  ASSERT_TRUE(network().close_point());
  EXPECT_EQ(player().find("Ad close"), nullptr) << "the app never finds the overlay's objects";
  tap({400.0F, 700.0F});
  EXPECT_EQ(trace.back(), "clicked") << "a tap on the ad is the ad's";
  tap({40.0F, 40.0F});
  // One tick carries the back key, a key press and a change of app state together: the overlay has
  // to hold back the back key and still let the state through.
  player::FrameInput keys;
  keys.back_key = true;
  keys.keys.push_back(player::Key::enter);
  keys.app_state = player::AppState::background;
  player().tick(keys, dt);
  EXPECT_FALSE(player().back_key_down());
  EXPECT_EQ(behind_clicks, 1) << "nothing reached the app";
  EXPECT_EQ(states, std::vector<player::AppState>{player::AppState::background}) << "the app's state still does";

  // The tap closes the ad, and the frame after it leaves time for the closed event to arrive.
  tap(*network().close_point());
  frames(1);
  EXPECT_EQ(trace.back(), "closed");
  EXPECT_FALSE(network().close_point());
  tap({400.0F, 700.0F});
  EXPECT_EQ(behind_clicks, 2);
}

// With 1 second the ad is still up after 59 frames and the 60th closes it; with 0.5 the 30th does.
// Zero means no time limit, tried over 600 frames, or ten seconds.
struct ClosingCase {
  float ad_seconds;
  int frames_up;     // frames after the show with the ad still up
  bool closes_then;  // whether one more frame closes it
};

class Closing : public Network, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(Closing, AFullScreenAdClosesByItselfAfterItsSecondsOrNeverWithZero) {
  NetworkSettings settings;
  settings.ad_seconds = GetParam().ad_seconds;
  load_on_create();
  start(settings);
  frames(30);
  ad->show();
  frames(GetParam().frames_up);
  EXPECT_TRUE(network().close_point());
  frames(1);
  EXPECT_EQ(!network().close_point(), GetParam().closes_then);
}

INSTANTIATE_TEST_SUITE_P(Seconds, Closing,
                         ::testing::Values(ClosingCase{1.0F, 59, true}, ClosingCase{0.5F, 29, true},
                                           ClosingCase{0.0F, 600, false}));

// A loop that sleeps while the screen is still wakes for what the network has still to do.
TEST_F(Network, TellsThePlayerWhenItsNextAnswerOrClosingFallsDue) {
  NetworkSettings settings;
  settings.latency = 0.5F;
  settings.ad_seconds = 2.0F;
  load_on_create();
  start(settings);
  // The load was asked for inside start() and no frame has run since, so the player's time is
  // still the time of asking.
  const double asked = player().time();
  // A missing due time becomes -1, which is far from the expected value and fails the check.
  EXPECT_NEAR(player().next_due().value_or(-1.0), asked + 0.5, 1e-6);
  // Thirty frames add up to the 0.5 s latency; one more keeps rounding of the summed steps from
  // mattering.
  frames(31);
  ASSERT_TRUE(ad);
  EXPECT_EQ(player().next_due(), std::nullopt) << "answered, nothing up";
  ad->show();
  frames(1);
  // The ad's two seconds count from the show, which came one frame before the present time.
  const double shown = player().time() - dt;
  EXPECT_NEAR(player().next_due().value_or(-1.0), shown + 2.0, 1e-6);
}

TEST_F(Network, AnAdUpWhenItsControllerEndsStaysUpAndItsEventsStillCome) {
  load_on_create();
  start();
  frames(30);
  ad->show();
  frames(1);
  player().destroy(player().get("Asker"));
  ad.reset();  // what a controller's end does to the ad it holds
  frames(1);
  ASSERT_TRUE(network().close_point());
  tap(*network().close_point());
  frames(1);
  EXPECT_EQ(trace.back(), "closed");
}

TEST_F(Network, ALoadAnsweredAfterItsControllerEndedStillReachesItsCallback) {
  bool answered = false;
  on_create = [&answered](Asker& me) {
    me.player().services().ads().load(me, player::AdFormat::app_open, good_unit, {},
                                      [&answered](auto loaded, auto /*error*/) {
                                        answered = loaded != nullptr;  // dropped here: released at once
                                      });
  };
  start();
  // Destroyed before the first frame, while the answer is still to come. The callback captures
  // only the test's local flag, so it does not need the Asker.
  player().destroy(player().get("Asker"));
  frames(30);
  EXPECT_TRUE(answered);
}

TEST_F(Network, ABannerIsAStripAtTheTopFilledAfterItsLoadAndGoneWithItsRelease) {
  start();
  std::unique_ptr<player::BannerAd> banner =
      network().create_banner(asker(), good_unit, player::AdSize::banner(), player::AdPosition::top);
  ASSERT_TRUE(banner);
  // The strip is an object in the player's overlay, under the network's layer. The reference to it
  // is good only until the banner is released; after that the test reads the layer alone.
  const player::Object& layer = *player().scene().overlay().roots().front();
  ASSERT_EQ(layer.child_count(), 1U);
  const player::Object& strip = *layer.children().front();
  EXPECT_EQ(strip.rect().size(), (player::Vec2{704.0F, 110.0F}));
  // The canvas is 1440 high, so a strip of 110 against its top edge has its centre 55 below that.
  EXPECT_FLOAT_EQ(strip.rect().world_center().y, 1440.0F - 55.0F);
  EXPECT_EQ(strip.child_count(), 0U) << "empty until filled";

  player::AdRequest request;
  request.add_keyword("biblia");
  banner->load(request);
  frames(30);
  EXPECT_GT(strip.child_count(), 0U);
  EXPECT_EQ(reports.back()["what"], "banner");
  EXPECT_EQ(reports.back()["filled"], true);

  banner.reset();
  // The strip's object has to be gone by the end of the frame after the release.
  frames(1);
  EXPECT_EQ(layer.child_count(), 0U);
  tap({400.0F, 1400.0F});
  EXPECT_EQ(behind_clicks, 1) << "the banner's strip never stopped a tap";
}

}  // namespace
