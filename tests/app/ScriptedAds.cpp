/*
 * Records what the ad controllers ask for and holds their callbacks until a test decides the
 * outcome. A request goes into the trace and, for initialisations and loads, into a queue together
 * with the asking controller's id and name. A filled load becomes a numbered Ad record plus a
 * Handle given to the controller; the events the controller sets on the handle land in the record,
 * from where the test fires them. Callbacks run through answer(), so attach() must come first.
 */
#include "ScriptedAds.hpp"

#include <gtest/gtest.h>

#include "player/Controller.hpp"
#include "player/Player.hpp"

namespace {

// No keywords give "[]"; the keywords a and b give "[a b]".
std::string keywords_of(const player::AdRequest& request) {
  std::string text = "[";
  for (std::size_t i = 0; i < request.keywords.size(); ++i) text += (i > 0 ? " " : "") + request.keywords[i];
  return text + "]";
}

}  // namespace

// Works on an Ad record owned by ScriptedAds, so the record, with its counts and events, can still
// be read after the controller drops the handle. ScriptedAds must outlive its handles, since the
// destructor writes to both references.
class ScriptedAds::Handle final : public player::FullScreenAd {
 public:
  Handle(ScriptedAds& ads, Ad& ad) : ads_(ads), ad_(ad) {}
  ~Handle() override {
    ad_.released = true;
    ads_.trace.push_back("release " + std::to_string(ad_.number));
  }
  // A copy would write a second release for the same ad when it died.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  [[nodiscard]] std::optional<std::string> response_info() const override {
    return "response " + std::to_string(ad_.number);
  }
  [[nodiscard]] bool can_show() const override { return ad_.can_show; }
  void show() override {
    ++ad_.shows;
    ads_.trace.push_back("show " + std::to_string(ad_.number));
  }
  void set_events(player::AdEvents events) override { ad_.events = std::move(events); }

 private:
  ScriptedAds& ads_;
  Ad& ad_;
};

class ScriptedAds::Banner final : public player::BannerAd {
 public:
  explicit Banner(ScriptedAds& ads) : ads_(ads) {}
  ~Banner() override { ads_.trace.emplace_back("banner release"); }
  Banner(const Banner&) = delete;
  Banner& operator=(const Banner&) = delete;

  void load(const player::AdRequest& request) override { ads_.trace.push_back("banner load " + keywords_of(request)); }

 private:
  ScriptedAds& ads_;
};

void ScriptedAds::initialise(const player::Controller& owner, Initialised done) {
  trace.push_back("initialise " + owner.class_name());
  // The owner is kept as id and name, not as a reference, because it may have ended by the time
  // the test answers.
  initialisations_.push_back({owner.id(), owner.class_name(), std::move(done), {}});
}

void ScriptedAds::load(const player::Controller& owner, player::AdFormat format, std::string_view unit,
                       const player::AdRequest& request, Loaded done) {
  trace.push_back(std::string("load ") + (format == player::AdFormat::app_open ? "app_open " : "interstitial ") +
                  std::string(unit) + " " + keywords_of(request) + " " + owner.class_name());
  loads_.push_back({owner.id(), owner.class_name(), {}, std::move(done)});
}

std::unique_ptr<player::BannerAd> ScriptedAds::create_banner(const player::Controller& /*owner*/, std::string_view unit,
                                                             player::AdSize size, player::AdPosition position) {
  trace.push_back("banner create " + std::string(unit) + " " + std::to_string(size.width) + "x" +
                  std::to_string(size.height) + (position == player::AdPosition::top ? " top" : " bottom"));
  // The trace line is already written here, so a test that refuses banners can still see that one
  // was asked for.
  if (!yields_banners) return nullptr;
  return std::make_unique<Banner>(*this);
}

void ScriptedAds::answer(const Asked& asked, const std::function<void()>& call) const {
  // ASSERT_NE returns from this function on failure, so without a player the callback is skipped
  // and the test fails.
  ASSERT_NE(player_, nullptr) << "attach the player first";
  player_->run_answer(asked.owner, asked.owner_name, call);
}

void ScriptedAds::finish_initialisations() {
  // The queue is emptied before the first callback runs: an initialisation asked for inside a
  // callback joins the new queue and waits for the next call, instead of changing the list being
  // walked.
  const std::vector<Asked> asked = std::move(initialisations_);
  initialisations_.clear();
  for (const Asked& a : asked) answer(a, a.initialised);
}

void ScriptedAds::fill_next_load() {
  ASSERT_FALSE(loads_.empty()) << "no load to answer";
  const Asked asked = std::move(loads_.front());
  loads_.erase(loads_.begin());
  ads_.push_back(std::make_unique<Ad>());
  // Numbers count from 1, as the size is read after the push. The owner is pushed to ad_owners_
  // alongside, so ad n has index n - 1 in both lists.
  ads_.back()->number = static_cast<int>(ads_.size());
  ad_owners_.push_back(asked);
  std::unique_ptr<player::FullScreenAd> handle = std::make_unique<Handle>(*this, *ads_.back());
  // The handle is captured by reference because std::function needs a copyable callable, which a
  // lambda owning a unique_ptr is not. If the callback is not run, the handle dies at the end of
  // this function and the trace shows a release.
  answer(asked, [&asked, &handle] { asked.loaded(std::move(handle), std::nullopt); });
}

void ScriptedAds::fail_next_load(const std::string& error) {
  ASSERT_FALSE(loads_.empty()) << "no load to answer";
  const Asked asked = std::move(loads_.front());
  loads_.erase(loads_.begin());
  answer(asked, [&asked, &error] { asked.loaded(nullptr, player::AdError{error}); });
}

void ScriptedAds::send(int number, Event event) {
  // Works on a copy of the events, so a callback that sets new events on the ad does not destroy
  // the function being run. A number no ad has makes at() throw.
  const player::AdEvents events = ad(number).events;
  const auto& call = event == Event::opened       ? events.full_screen_opened
                     : event == Event::impression ? events.impression_recorded
                                                  : events.clicked;
  answer(ad_owners_.at(static_cast<std::size_t>(number - 1)), call);
}

void ScriptedAds::close(int number) {
  const player::AdEvents events = ad(number).events;
  answer(ad_owners_.at(static_cast<std::size_t>(number - 1)), events.full_screen_closed);
}

void ScriptedAds::fail_to_open(int number, const std::string& error) {
  const player::AdEvents events = ad(number).events;
  answer(ad_owners_.at(static_cast<std::size_t>(number - 1)),
         [&events, &error] { events.full_screen_failed(player::AdError{error}); });
}

void ScriptedAds::pay(int number, player::AdValue value) {
  const player::AdEvents events = ad(number).events;
  answer(ad_owners_.at(static_cast<std::size_t>(number - 1)), [&events, &value] { events.paid(value); });
}
