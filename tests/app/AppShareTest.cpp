// Sharing and rating the app from the home screen's side menu: the link to the store page through
// the exact calls of the share request, taken as plain text whatever the identifier holds; the
// store app's address and the log line after it; an opener that fails; a screen without the share
// button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/sharing/StoreLinks.hpp"
#include "app/sharing/share1.hpp"
#include "genesis_app_settings.hpp"
#include "player/Failure.hpp"
#include "player/services/UrlOpener.hpp"
#include "support/RecordingBridge.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace {

// Keeps order and repeats, so a test can count the events. Each one needs an "event" key, since
// the lookup on a const value does not add a missing one.
std::vector<nlohmann::json> events_named(const std::vector<nlohmann::json>& events, const char* name) {
  std::vector<nlohmann::json> found;
  for (const auto& event : events) {
    if (event["event"] == name) found.push_back(event);
  }
  return found;
}

// The thrown text carries the address, so that a test can find it again in the error log.
class RefusingOpener final : public player::UrlOpener {
 public:
  void open(std::string_view url) override { throw player::Failure("nothing opens " + std::string(url)); }
};

// The real app with another identifier, the recording bridge in front of the headless one, and
// the side menu open on the home screen.
class AppShare : public ::testing::Test {
 protected:
  explicit AppShare(std::string identifier = "com.example.leitor", bool refusing_opener = false)
      : identifier_(std::move(identifier)), app_(data_.path(), [this, refusing_opener](host::Host::Setup& setup) {
          setup.app.identifier = identifier_;
          // The wrapper takes over the headless bridge and is itself handed to the setup, so
          // bridge_ is a borrowed pointer, taken before the move empties recording.
          auto recording = std::make_unique<support::RecordingBridge>(std::move(setup.services.bridge));
          bridge_ = recording.get();
          setup.services.bridge = std::move(recording);
          if (refusing_opener) setup.services.url_opener = std::make_unique<RefusingOpener>();
        }) {
    app_.play("wait 8\ntap ButtonMenu\nwait 0.5");
  }

  // Members are built in this order, and the session must stay last: its constructor runs the
  // lambda, which reads identifier_ and fills bridge_. Declared after app_, bridge_ would be set
  // back to null by its own initializer.
  std::string identifier_;
  support::ScratchDirectory data_;
  support::RecordingBridge* bridge_ = nullptr;
  AppSession app_;
};

// The page link takes its host as an argument; the rate address has none.
TEST(StoreLinks, AreTheFixedAddressesWithTheIdentifierAtTheEndAndNothingAfter) {
  EXPECT_EQ(sharing::store_page_link("store.example.org", "com.example.leitor"),
            "https://store.example.org/store/apps/details?id=com.example.leitor");
  EXPECT_EQ(sharing::rate_address("com.example.leitor"), "market://details?id=com.example.leitor");
}

TEST_F(AppShare, SharesTheStoreLinkThroughTheExactBridgeCallsEachTimeAndLogsNothing) {
  const std::string link = sharing::store_page_link(app::settings::store_host, identifier_);
  const std::size_t mark = app_.mark();
  // Drops what the bridge recorded while the app started and the menu opened, so the comparison
  // sees the two taps alone.
  bridge_->clear();

  const auto shares = events_named(app_.play("tap Buttonshare\ntap Buttonshare"), "share");

  const std::vector<std::string> request = support::RecordingBridge::plain_text_share(link);
  // The second tap must repeat the full request, so the same calls are expected twice over, in
  // order.
  std::vector<std::string> twice = request;
  twice.insert(twice.end(), request.begin(), request.end());
  EXPECT_EQ(bridge_->calls(), twice);
  EXPECT_EQ(bridge_->unreleased(), 0U);
  ASSERT_EQ(shares.size(), 2U);
  for (const auto& share : shares) {
    EXPECT_EQ(share["subject"], "");
    EXPECT_EQ(share["text"], link);
  }
  EXPECT_TRUE(app_.info_since(mark).empty());
  EXPECT_TRUE(app_.errors_since(mark).empty());
}

TEST_F(AppShare, RateOpensTheStoreAppsAddressAndThenLogs) {
  const std::size_t mark = app_.mark();
  const auto events = app_.play("tap Buttonrate");
  const auto opened = events_named(events, "open_url");
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_EQ(opened[0]["url"], "market://details?id=com.example.leitor");
  EXPECT_EQ(app_.info_since(mark), std::vector<std::string>{"Avalie-nos"});
  // The recorder was not cleared in this test, so the check covers startup and the menu as well.
  EXPECT_TRUE(bridge_->calls().empty());
}

class OddIdentifier : public AppShare {
 protected:
  // Holds quotes, a backslash, a line break and shell signs. The line break has to be escaped in
  // the event output, because play() parses it line by line.
  OddIdentifier() : AppShare("a\"b\\c\nd'$(touch x);`e` | f") {}
};

TEST_F(OddIdentifier, GoesIntoTheLinkAndTheAddressUnchanged) {
  const auto events = app_.play("tap Buttonshare\ntap Buttonrate");
  const auto shares = events_named(events, "share");
  const auto opened = events_named(events, "open_url");
  ASSERT_EQ(shares.size(), 1U);
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_EQ(shares[0]["text"], sharing::store_page_link(app::settings::store_host, identifier_));
  EXPECT_EQ(opened[0]["url"], "market://details?id=" + identifier_);
}

class FailingOpener : public AppShare {
 protected:
  FailingOpener() : AppShare("com.example.leitor", true) {}
};

// The absent info line shows that opening comes before logging: the exception leaves the handler
// in between. The share afterwards shows that the session still takes taps.
TEST_F(FailingOpener, EndsTheRateHandlerBeforeItsLogLineAndTheAppGoesOn) {
  const std::size_t mark = app_.mark();
  app_.play("tap Buttonrate");
  EXPECT_TRUE(app_.info_since(mark).empty());
  ASSERT_EQ(app_.errors_since(mark).size(), 1U);
  EXPECT_NE(app_.errors_since(mark)[0].find("nothing opens market://details?id=com.example.leitor"), std::string::npos);
  EXPECT_EQ(events_named(app_.play("tap Buttonshare"), "share").size(), 1U);
}

// The scene holds the controller and no objects. Its class name must match the registered one, and
// registration comes before start(). One frame then has to leave the log empty, info lines
// included.
TEST(AppShareButton, IsLeftAloneQuietlyOnAScreenWithoutIt) {
  support::ScratchDirectory data;
  support::LogRecorder log;
  host::Host host(
      support::setup(support::scene_app(R"({"name": "Home", "controllers": [{"class": "share1"}]})"), data, &log));
  host.controllers().add<sharing::share1>("share1");
  host.start();
  host.player().tick({}, 1.0F / 60.0F);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
