// The ad controllers against a scripted ad network: the splash request before and after the
// first load, the full-screen ads' event lines, the return to the foreground, close and
// failed-open reloading, the banner's upkeep, the interstitial's pacing, surviving duplicates and
// answers that come after their controller has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "ScriptedAds.hpp"
#include "app/App.hpp"
#include "app/ads/AdSettings.hpp"
#include "app/ads/AdsDemoScript.hpp"
#include "app/ads/AdsManager.hpp"
#include "app/ads/AdsManager2.hpp"
#include "app/navigation/buttonscap.hpp"
#include "host/Host.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

using ads::AdsDemoScript;
using ads::AdsManager;
using Lines = std::vector<std::string>;

const std::string app_open_unit{ads::settings::app_open_unit};
const std::string return_unit{ads::settings::app_open_return_unit};
const std::string banner_unit{ads::settings::banner_unit};
const std::string interstitial_unit{ads::settings::interstitial_unit};
const std::string keyword{ads::settings::request_keyword};

// Gives the first controller of type C on the object. Throwing when there is none makes the test
// fail with the object's name.
template <class C>
C& controller_on(player::Player& player, std::string_view object) {
  for (const auto& c : player.get(object).controllers()) {
    if (auto* typed = dynamic_cast<C*>(c.get())) return *typed;
  }
  throw std::runtime_error("no such controller on " + std::string(object));
}

long count_of(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

// The lines without the banner's, which every change of screen writes.
Lines without_banner(Lines lines) {
  std::erase(lines, "Loading banner ad.");
  return lines;
}

// The real app on a scripted network.
class Ads : public ::testing::Test {
 protected:
  // Keeps a plain pointer before the session takes ownership, so the tests can go on scripting the
  // network. It is attached last because the player exists only once the session does.
  Ads() {
    auto owned = std::make_unique<ScriptedAds>();
    ads = owned.get();
    app = std::make_unique<AppSession>(data.path(), std::move(owned));
    ads->attach(app->player());
  }

  // The trace from a mark on.
  [[nodiscard]] Lines trace_since(std::size_t mark) const {
    return {ads->trace.begin() + static_cast<std::ptrdiff_t>(mark), ads->trace.end()};
  }

  // Declared before app and so destroyed after it, since the session is given this directory's
  // path.
  support::ScratchDirectory data;
  ScriptedAds* ads = nullptr;  // held by the session's host
  std::unique_ptr<AppSession> app;
};

TEST_F(Ads, EachControllerInitialisesAndLoadsItsFirstAdWhenTheNetworkIsReady) {
  app->frames(1);
  EXPECT_EQ(ads->trace, Lines({"initialise AdsManager", "initialise AdsManager2", "initialise AdsDemoScript",
                               "banner create " + banner_unit + " 320x50 top", "banner load [" + keyword + "]"}))
      << "the banner's first frame comes before the network is ready";
  const std::size_t log = app->mark();
  const std::size_t calls = ads->trace.size();
  // Answers the three initialisations in the order they were asked for. The third answer also
  // releases the early banner and makes it again, hence the second create and load in the trace.
  ads->finish_initialisations();
  EXPECT_EQ(app->info_since(log), Lines({"Loading the app open ad.", "Initialize.", "Loading the app open ad.",
                                         "Initialize.", "Loading banner ad.", "Loading the interstitial ad."}));
  EXPECT_EQ(trace_since(calls), Lines({"load app_open " + app_open_unit + " [] AdsManager",
                                       "load app_open " + return_unit + " [] AdsManager2", "banner release",
                                       "banner create " + banner_unit + " 320x50 top", "banner load [" + keyword + "]",
                                       "load interstitial " + interstitial_unit + " [" + keyword + "] AdsDemoScript"}));
}

TEST_F(Ads, ASplashRequestBeforeTheFirstLoadShowsNothingInThatRun) {
  ads->finish_initialisations();
  app->play("wait 6.4\nframes 1");
  EXPECT_EQ(app->errors_since(0), Lines({"App open ad is not ready yet."}));
  EXPECT_FALSE(AdsManager::mostrarAds);

  const std::size_t log = app->mark();
  // Fills the oldest waiting load, which is AdsManager's, so ad 1 is its ad. It came after the
  // splash request and must stay unshown.
  ads->fill_next_load();
  EXPECT_EQ(app->info_since(log), Lines({"App open ad loaded with response : response 1"}));
  app->play("wait 2");
  EXPECT_EQ(ads->ad(1).shows, 0);
  EXPECT_EQ(app->player().active_screen_name(), "inicio");
}

TEST_F(Ads, ASplashRequestWithAnAdReadyShowsItOnceAndItsCloseLoadsTheNext) {
  ads->finish_initialisations();
  ads->fill_next_load();
  std::size_t log = app->mark();
  app->play("wait 6.4\nframes 1");
  EXPECT_EQ(without_banner(app->info_since(log)), Lines({"Showing app open ad."}));
  app->play("frames 30");
  EXPECT_EQ(ads->ad(1).shows, 1);

  log = app->mark();
  const std::size_t calls = ads->trace.size();
  ads->send(1, ScriptedAds::Event::opened);
  ads->send(1, ScriptedAds::Event::impression);
  ads->send(1, ScriptedAds::Event::clicked);
  // An amount past 32 bits shows that the value reaches the log uncut.
  ads->pay(1, {1234567890123LL, "BRL"});
  ads->close(1);
  EXPECT_EQ(app->info_since(log),
            Lines({"App open ad full screen content opened.", "App open ad recorded an impression.",
                   "App open ad was clicked.", "App open ad paid 1234567890123 BRL.",
                   "App open ad full screen content closed.", "Loading the app open ad."}));
  EXPECT_EQ(trace_since(calls), Lines({"release 1", "load app_open " + app_open_unit + " [] AdsManager"}));
  // Ads are numbered as they are filled: the reload was asked for last, after the two still
  // waiting, so it becomes ad 4.
  ads->fill_next_load();  // AdsManager2's
  ads->fill_next_load();  // the interstitial
  ads->fill_next_load();  // AdsManager's next one, which nothing raises the flag for
  app->play("wait 2");
  EXPECT_EQ(count_of(ads->trace, "show 4"), 0);
}

TEST_F(Ads, AFailedLoadIsNotRetried) {
  ads->finish_initialisations();
  // Marked after the first loads were asked for, so that any app open load counted below is a
  // retry, by either manager.
  const std::size_t calls = ads->trace.size();
  ads->fail_next_load("Code 3: No fill.");
  EXPECT_EQ(app->errors_since(0), Lines({"app open ad failed to load an ad with error : Code 3: No fill."}));
  app->play("wait 8");
  EXPECT_EQ(std::count_if(ads->trace.begin() + static_cast<std::ptrdiff_t>(calls), ads->trace.end(),
                          [](const std::string& call) { return call.starts_with("load app_open"); }),
            0);
}

// One change of the app's state and what must follow. The member errors holds a line just where an
// ad is held but cannot be shown; without an ad nothing is logged as an error.
struct StateCase {
  const char* name;
  bool ad_held;
  bool can_show;
  const char* state;  // the script command
  Lines info;         // from the change on, 0.5 s of frames included
  Lines errors;
};

class ReturnToForeground : public Ads, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ReturnToForeground, ShowsTheHeldAdAFifthOfASecondLaterIfItStillCanBeShown) {
  const StateCase& c = GetParam();
  ads->finish_initialisations();
  ads->fill_next_load();  // AdsManager's
  app->play("wait 8");
  if (c.ad_held) {
    // Left unfilled in the other case, which leaves AdsManager2 with its load still waiting and no
    // ad to show.
    ads->fill_next_load();  // AdsManager2's: ad 2
    ads->ad(2).can_show = c.can_show;
  }
  const std::size_t log = app->mark();
  // These 11 frames end just short of the 0.2 s delay; with the 20 after them they make up the
  // half second that the case's info lines cover.
  app->play(std::string(c.state) + "\nframes 11");
  EXPECT_EQ(count_of(ads->trace, "show 2"), 0) << "shown before 0.2 s";
  app->play("frames 20");
  EXPECT_EQ(without_banner(app->info_since(log)), c.info);
  EXPECT_EQ(app->errors_since(log), c.errors);
  // The size of info tells the cases apart: the showing line is its second, so background, with
  // one line, expects no show although its ad is held and could be shown.
  EXPECT_EQ(count_of(ads->trace, "show 2"), c.ad_held && c.can_show && c.info.size() == 2 ? 1 : 0);
  EXPECT_EQ(count_of(ads->trace, "release 2"), 0) << "a held ad that cannot be shown stays held";
}

// Each of the other cases changes one condition of foreground_with_ad: the direction of the
// change, whether an ad is held, or whether it can be shown. The last argument names each test
// after its case, and gtest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(
    States, ReturnToForeground,
    ::testing::Values(
        StateCase{"background", true, true, "background", {"App State changed to : Background"}, {}},
        StateCase{"foreground_without_ad", false, true, "foreground", {"App State changed to : Foreground"}, {}},
        StateCase{"foreground_with_ad",
                  true,
                  true,
                  "foreground",
                  {"App State changed to : Foreground", "Showing app open ad."},
                  {}},
        StateCase{"foreground_ad_cannot_show",
                  true,
                  false,
                  "foreground",
                  {"App State changed to : Foreground"},
                  {"App open ad is not ready yet."}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Ads, AnAdThatFailsToOpenIsReleasedAndTheNextLoadStartsAtOnce) {
  ads->finish_initialisations();
  ads->fill_next_load();  // AdsManager's: ad 1
  app->play("wait 6.4\nframes 1");
  const std::size_t log = app->mark();
  const std::size_t calls = ads->trace.size();
  // The show was asked for within the wait above, so the failure answers it. It ends like a close:
  // the ad is released first, then the next load starts.
  ads->fail_to_open(1, "Code 5: It did not open.");
  EXPECT_EQ(app->errors_since(log),
            Lines({"App open ad failed to open full screen content with error : Code 5: It did not open."}));
  EXPECT_EQ(app->info_since(log), Lines({"Loading the app open ad."}));
  EXPECT_EQ(trace_since(calls), Lines({"release 1", "load app_open " + app_open_unit + " [] AdsManager"}));
}

TEST_F(Ads, AnswersAfterTheSplashEndedWriteTheirLinesAndStartNothing) {
  ads->finish_initialisations();
  ads->fill_next_load();  // AdsManager's: ad 1
  app->play("wait 6.4\nframes 1\nwait 2");
  ASSERT_EQ(app->player().active_screen_name(), "inicio");
  // Asserted, since the answer below says nothing about an ended controller if AdsManager is still
  // there.
  ASSERT_EQ(app->player().count_controllers("AdsManager"), 0);

  std::size_t log = app->mark();
  std::size_t calls = ads->trace.size();
  // On a live controller the same close releases the ad and loads the next; here just the line is
  // written.
  ads->close(1);
  EXPECT_EQ(app->info_since(log), Lines({"App open ad full screen content closed."}));
  EXPECT_TRUE(trace_since(calls).empty()) << "no reload for an ended controller";
}

TEST_F(Ads, ALoadAnsweredAfterItsControllerEndedIsLoggedAndReleased) {
  ads->finish_initialisations();
  // Ends the splash while AdsManager's load is still waiting, so the oldest load now belongs to a
  // controller that is gone.
  app->play("wait 8");
  const std::size_t log = app->mark();
  ads->fill_next_load();  // AdsManager's, which has ended
  EXPECT_EQ(app->info_since(log), Lines({"App open ad loaded with response : response 1"}));
  EXPECT_TRUE(ads->ad(1).released);
}

TEST_F(Ads, TheBannerIsMadeAgainAtEachChangeOfScreenAndOnlyThen) {
  ads->finish_initialisations();
  app->play("wait 8\nframes 30");
  const std::string made = "banner create " + banner_unit + " 320x50 top";
  const Lines remade{"banner release", made, "banner load [" + keyword + "]"};
  std::size_t calls = ads->trace.size();
  app->play("frames 60");
  EXPECT_TRUE(trace_since(calls).empty()) << "staying on one screen";
  app->play("tap Button1\nframes 3");
  EXPECT_EQ(trace_since(calls), remade);
  calls = ads->trace.size();
  app->play("key back\nframes 3");
  EXPECT_EQ(trace_since(calls), remade);
}

TEST(AdsBanner, ANetworkThatMakesNoBannerGetsOneErrorLineAPlaceNoLoop) {
  support::ScratchDirectory data;
  auto owned = std::make_unique<ScriptedAds>();
  ScriptedAds& ads = *owned;
  ads.yields_banners = false;
  AppSession app(data.path(), std::move(owned));
  ads.attach(app.player());
  app.frames(1);
  EXPECT_EQ(app.errors_since(0), Lines({"Banner ad could not be created."}));
  EXPECT_EQ(count_of(ads.trace, "banner create " + banner_unit + " 320x50 top"), 1);
}

// The interstitial's pacing on the reading page, from a chosen `tem`.
struct PacingCase {
  const char* name;
  float tem;
  int change;        // added to the chapter index before the frame; 0: none
  bool change_back;  // and taken back before the frame
  bool triggers;
};

class Pacing : public Ads, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(Pacing, AChapterChangeTriggersOnlyAfterMoreThan250Seconds) {
  const PacingCase& c = GetParam();
  ads->finish_initialisations();
  app->open_chapter(3);
  AdsDemoScript& demo = controller_on<AdsDemoScript>(app->player(), "AdsDemoScript");
  // Chapter 3 has index 2, and ads2 holds the index the script last saw; a change is a difference
  // between it and capitulo.
  ASSERT_EQ(demo.ads2, 2);
  demo.tem = c.tem;
  const std::int32_t before = navigation::buttonscap::capitulo;
  navigation::buttonscap::capitulo = before + c.change;
  // The script compares once a frame, so a change taken back before the tick leaves no difference
  // to see.
  if (c.change_back) navigation::buttonscap::capitulo = before;
  app->tick();

  // Holds for every case: a change that comes too early is taken over as well, so it is not kept
  // to trigger later.
  EXPECT_EQ(demo.ads2, navigation::buttonscap::capitulo);
  EXPECT_EQ(AdsDemoScript::tempomuda, c.triggers ? 1.0F : 0.0F);
  // The loading overlay waits 4000 units to the side and is brought to 0 by a trigger.
  EXPECT_EQ(app->get("Panelloading").rect().local_position().x, c.triggers ? 0.0F : 4000.0F);
  if (c.triggers) {
    EXPECT_EQ(demo.tem, 0.0F);
  } else {
    EXPECT_FLOAT_EQ(demo.tem, c.tem + AppSession::frame_time);
  }
  const std::size_t log = app->mark();
  // With the tick above this is 48 frames, still within the 0.8 s delay; two more go past it.
  app->play("frames 47");
  EXPECT_TRUE(app->errors_since(log).empty()) << "shown before 0.8 s";
  app->play("frames 2");
  // No interstitial was filled in this test, so the attempt to show one can be seen by its error
  // line.
  EXPECT_EQ(app->errors_since(log), c.triggers ? Lines({"Interstitial ad is not ready yet."}) : Lines{});
}

// 249.9 stays under 250 with the frame's time added, while 250.5 is past it. The 255 cases show
// that time alone is not enough: the index has to differ when the frame runs.
INSTANTIATE_TEST_SUITE_P(Table, Pacing,
                         ::testing::Values(PacingCase{"waiting_change", 100.0F, 1, false, false},
                                           PacingCase{"just_under", 249.9F, 1, false, false},
                                           PacingCase{"armed_change", 250.5F, 1, false, true},
                                           PacingCase{"armed_no_change", 255.0F, 0, false, false},
                                           PacingCase{"armed_change_and_back", 255.0F, 1, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Ads, AfterAnHourOnOneChapterTemRestsJustPast260AndTheNextChangeTriggers) {
  ads->finish_initialisations();
  ads->fill_next_load();
  ads->fill_next_load();
  ads->fill_next_load();  // the interstitial: ad 3
  app->open_chapter(3);
  AdsDemoScript& demo = controller_on<AdsDemoScript>(app->player(), "AdsDemoScript");
  // One-second ticks get through the hour in 3600 steps; a tem that kept counting would end near
  // 3600.
  for (int second = 0; second < 3600; ++second) app->tick({}, 1.0F);
  // The count stops once it is past 260, with less than one tick of overshoot, and stays above the
  // 250 a trigger needs.
  EXPECT_GE(demo.tem, 260.0F);
  EXPECT_LT(demo.tem, 261.0F);

  const std::size_t log = app->mark();
  app->play("tap Buttonright\nwait 1");
  EXPECT_EQ(app->info_since(log).back(), "Showing interstitial ad.");
  EXPECT_EQ(count_of(ads->trace, "show 3"), 1);
  EXPECT_LT(demo.tem, 2.0F);

  app->play("tap Buttonright\nwait 1");
  EXPECT_EQ(count_of(ads->trace, "show 3"), 1) << "a change within the next 250 s shows nothing";
  const std::size_t calls = ads->trace.size();
  const std::size_t lines = app->mark();
  ads->send(3, ScriptedAds::Event::opened);
  ads->send(3, ScriptedAds::Event::impression);
  ads->send(3, ScriptedAds::Event::clicked);
  ads->close(3);
  EXPECT_EQ(app->info_since(lines),
            Lines({"Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
                   "Interstitial ad was clicked.", "Interstitial ad full screen content closed.",
                   "Loading the interstitial ad."}));
  EXPECT_EQ(trace_since(calls),
            Lines({"release 3", "load interstitial " + interstitial_unit + " [" + keyword + "] AdsDemoScript"}));
}

TEST_F(Ads, WithoutTheLoadingOverlayATriggerStillShowsAndDoesNotRepeat) {
  ads->finish_initialisations();
  app->play("wait 8");
  AdsDemoScript& demo = controller_on<AdsDemoScript>(app->player(), "AdsDemoScript");
  demo.tem = 251.0F;
  // The index is changed directly, away from the reading page, so the trigger finds no overlay to
  // move in.
  navigation::buttonscap::capitulo = 9;  // on the home screen, which has no "Panelloading"
  const std::size_t log = app->mark();
  app->play("frames 60");
  const Lines errors = app->errors_since(log);
  // Sixty frames and just two lines: the missing overlay is reported once, and the show still
  // follows after its delay. Asserted because both lines are read by index.
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_NE(errors[0].find("Panelloading"), std::string::npos);
  EXPECT_EQ(errors[1], "Interstitial ad is not ready yet.");
  // Back at 0 after the attempt, so the pending show does not run a second time.
  EXPECT_EQ(AdsDemoScript::tempomuda, 0.0F);
  EXPECT_EQ(demo.ads2, 9);
  EXPECT_LT(demo.tem, 2.0F);
}

// Two screens that both carry the surviving ad controllers, loaded in turn.
TEST(AdsSurvivors, ALaterCopyRemovesItselfAndOneStateHandlerStaysRegistered) {
  support::ScratchDirectory data;
  support::LogRecorder log;
  // The same two objects go into both screens, so each load brings in another copy of controllers
  // that are still alive.
  const std::string survivors = R"([
    {"name": "AdsManager2", "controllers": [{"class": "AdsManager2"}]},
    {"name": "AdsDemoScript", "controllers": [{"class": "AdsDemoScript"}]}])";
  host::AppDefinition app;
  app.designs = [survivors] {
    player::DesignLibrary designs;
    designs.add_file("assets.json", "{}");
    designs.add_file("a.json", R"({"screen": "a", "objects": )" + survivors + "}");
    designs.add_file("b.json", R"({"screen": "b", "objects": )" + survivors + "}");
    return designs;
  };
  app.register_controllers = app::register_controllers;
  app.reset_state = app::reset_state;
  app.first_screen = "a";
  host::Host::Setup setup = support::setup(std::move(app), data, &log);
  auto owned = std::make_unique<ScriptedAds>();
  ScriptedAds& ads = *owned;
  setup.services.ads = std::move(owned);
  host::Host host(std::move(setup));
  ads.attach(host.player());
  host.start();
  player::Player& player = host.player();
  // With the start on a this makes four loads, so three copies of each controller come after the
  // first and have to remove themselves.
  for (const char* screen : {"b", "a", "b"}) {
    player.load_screen(screen);
    player.tick({}, 0.1F);
  }
  EXPECT_EQ(player.count_controllers("AdsManager2"), 1);
  EXPECT_EQ(player.count_controllers("AdsDemoScript"), 1);
  // The copies removed themselves before initialising, as one call for four loads shows.
  EXPECT_EQ(count_of(ads.trace, "initialise AdsManager2"), 1);
  EXPECT_EQ(count_of(ads.trace, "initialise AdsDemoScript"), 1);

  player::FrameInput back;
  back.app_state = player::AppState::foreground;
  const std::size_t mark = log.mark();
  player.tick(back, 0.1F);
  // A handler left by a copy would write this line a second time. No ad was loaded, so no show
  // follows it.
  EXPECT_EQ(without_banner(log.info_since(mark)), Lines({"App State changed to : Foreground"}));
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
