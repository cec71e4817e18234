/*
 * Plays the part of an ad network for the player: requests go to the worker with a due time, and a
 * service step run by the scheduler brings their answers back. Each request waits in a map under
 * its serial; a filled full-screen load becomes an ad under that same number, which its handle
 * uses from then on. Showing, clicking and closing only queue events, and the step delivers them
 * to the handlers later. One full-screen ad can be up at a time. An ad's entry goes once it is
 * released, down and without queued events.
 */
#include "platform/adnetwork/SimulatedAdNetwork.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/adnetwork/AdUnitForm.hpp"
#include "platform/adnetwork/SimulatedBanner.hpp"
#include "platform/adnetwork/SimulatedFullScreenAd.hpp"
#include "player/Controller.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace adnetwork {
namespace {

const char* format_name(player::AdFormat format) {
  return format == player::AdFormat::app_open ? "app_open" : "interstitial";
}

// What the card of a shown ad calls it.
const char* kind_title(player::AdFormat format) {
  return format == player::AdFormat::app_open ? "Anúncio de abertura" : "Anúncio intersticial";
}

// Frame times are summed in floats; a hair short of the time still counts as the time.
constexpr double time_slack = 1e-6;

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(player::Player& player, NetworkSettings settings, Report report)
    : player_(player),
      settings_(settings),
      report_(std::move(report)),
      worker_(std::make_unique<AdWorker>(settings.worker_thread)) {
  // Banners get a layer of their own that covers the canvas, so their strips can be anchored to
  // its edges.
  player::Object& layer = player.scene().create_overlay("Ad banners", false);
  layer.rect().set_anchors({0.0F, 0.0F}, {1.0F, 1.0F});
  layer.rect().set_size_delta({0.0F, 0.0F});
  banner_layer_ = layer.id();
  // The first function does the work of a step; the second tells the scheduler when the next one
  // is wanted.
  step_handle_ = player.scheduler().add_service_step([this] { step(); }, [this] { return next_due(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The worker goes first, which joins its thread. The step goes before the rest because it holds
  // this object, and the views before the layer that holds the banner strips.
  worker_.reset();
  player_.scheduler().remove_service_step(step_handle_);
  view_.reset();
  banners_.clear();
  if (player::Object* layer = player_.object(banner_layer_)) player_.destroy(*layer);
}

SimulatedAdNetwork::Caller SimulatedAdNetwork::caller(const player::Controller& owner) const {
  // The id and the name are kept in place of a reference, since the controller may be gone when
  // the answer comes.
  return {owner.id(), owner.class_name()};
}

void SimulatedAdNetwork::initialise(const player::Controller& owner, Initialised done) {
  Pending pending;
  pending.caller = caller(owner);
  pending.query.kind = AdQuery::Kind::initialise;
  pending.initialised = std::move(done);
  ask(std::move(pending));
}

void SimulatedAdNetwork::load(const player::Controller& owner, player::AdFormat format, std::string_view unit,
                              const player::AdRequest& request, Loaded done) {
  Pending pending;
  pending.caller = caller(owner);
  pending.query.kind = AdQuery::Kind::full_screen;
  pending.query.format = format;
  // The unit and the keywords are copied, because the request outlives this call.
  pending.query.unit = std::string(unit);
  pending.query.keywords = request.keywords;
  pending.loaded = std::move(done);
  ask(std::move(pending));
}

std::unique_ptr<player::BannerAd> SimulatedAdNetwork::create_banner(const player::Controller& /*owner*/,
                                                                    std::string_view unit, player::AdSize size,
                                                                    player::AdPosition position) {
  player::Object* layer = player_.object(banner_layer_);
  if (layer == nullptr) return nullptr;
  // Banners draw on the same counter as queries, so a banner's number is never that of a request
  // or an ad. The strip stays empty until load_banner is called and answered.
  const std::uint64_t banner = ++last_serial_;
  banners_[banner] = Banner{std::string(unit), std::make_unique<BannerView>(player_, *layer, size, position)};
  return std::make_unique<SimulatedBanner>(*this, banner);
}

std::optional<player::Vec2> SimulatedAdNetwork::close_point() const {
  if (!view_) return std::nullopt;
  return view_->close_point();
}

void SimulatedAdNetwork::ask(Pending pending) {
  pending.query.serial = ++last_serial_;
  pending.query.outcome = settings_.outcome;
  // With a latency of 0.3, a request made at time 2.0 is due at 2.3.
  pending.due = player_.time() + static_cast<double>(settings_.latency);
  // The query is copied to the worker; the pending entry keeps its own for the report and the
  // callback.
  worker_->post(pending.query, pending.due);
  pending_.emplace(pending.query.serial, std::move(pending));
}

void SimulatedAdNetwork::step() {
  // Closing comes before delivery, so the handlers hear of a timed close in the same step. Answers
  // come last, so events from an ad shown inside a load callback wait for the next step.
  close_when_time_is_up();
  deliver_events();
  for (const AdAnswer& answer : worker_->take_due(player_.time() + time_slack)) arrived(answer);
}

std::optional<double> SimulatedAdNetwork::next_due() const {
  // Queued events want a step at once. Otherwise the earliest time wins: an answer due at 2.3
  // comes before an ad that closes at 6.0. With nothing waiting there is no time at all.
  if (!events_.empty()) return player_.time();
  std::optional<double> earliest;
  for (const auto& [serial, pending] : pending_) {
    if (!earliest || pending.due < *earliest) earliest = pending.due;
  }
  if (view_ && settings_.ad_seconds > 0.0F) {
    const double closing = up_since_ + static_cast<double>(settings_.ad_seconds);
    if (!earliest || closing < *earliest) earliest = closing;
  }
  return earliest;
}

void SimulatedAdNetwork::arrived(const AdAnswer& answer) {
  const auto found = pending_.find(answer.serial);
  if (found == pending_.end()) return;
  // Taken out of the map before any callback runs, since a callback may make new requests and so
  // change the map.
  Pending pending = std::move(found->second);
  pending_.erase(found);
  switch (pending.query.kind) {
    case AdQuery::Kind::initialise:
      report({{"what", "initialised"}, {"for", pending.caller.name}});
      if (pending.initialised) player_.run_answer(pending.caller.id, pending.caller.name, pending.initialised);
      return;
    case AdQuery::Kind::full_screen:
      answer_loaded(pending, answer);
      return;
    case AdQuery::Kind::banner:
      answer_banner(pending, answer);
      return;
  }
}

void SimulatedAdNetwork::answer_loaded(Pending& pending, const AdAnswer& answer) {
  nlohmann::json event{{"what", "load"},
                       {"format", format_name(pending.query.format)},
                       {"unit", pending.query.unit},
                       {"for", pending.caller.name}};
  // A failed load makes no ad: the callback gets a null handle and the error.
  if (answer.error) {
    event["error"] = answer.error->text;
    report(std::move(event));
    if (pending.loaded) {
      player_.run_answer(pending.caller.id, pending.caller.name,
                         [&pending, &answer] { pending.loaded(nullptr, answer.error); });
    }
    return;
  }
  FullScreen made;
  made.caller = pending.caller;
  made.format = pending.query.format;
  made.unit = pending.query.unit;
  made.response_info = answer.response_info;
  made.value = answer.value;
  // The entry is stored before the callback runs, so the controller can set handlers on the ad or
  // show it from inside the callback.
  ads_.emplace(answer.serial, std::move(made));
  event["filled"] = true;
  report(std::move(event));
  std::unique_ptr<player::FullScreenAd> ad = std::make_unique<SimulatedFullScreenAd>(*this, answer.serial);
  if (pending.loaded) {
    // The callback receives the handle through a reference to a local, so the call must finish
    // before this method returns.
    player_.run_answer(pending.caller.id, pending.caller.name,
                       [&pending, &ad] { pending.loaded(std::move(ad), std::nullopt); });
  }
}

void SimulatedAdNetwork::answer_banner(const Pending& pending, const AdAnswer& answer) {
  nlohmann::json event{{"what", "banner"}, {"unit", pending.query.unit}};
  const auto banner = banners_.find(pending.banner);
  // The banner may have been released while its request was under way; the answer is then only
  // reported. An error leaves the strip empty, and no controller is called in any of the cases.
  if (banner == banners_.end()) {
    event["dropped"] = "released before its answer";
  } else if (answer.error) {
    event["error"] = answer.error->text;
  } else {
    event["filled"] = true;
    banner->second.view->fill(pending.query.unit, AdUnitForm::is_test_unit(pending.query.unit));
  }
  report(std::move(event));
}

std::optional<std::string> SimulatedAdNetwork::response_info(std::uint64_t ad) const {
  const auto found = ads_.find(ad);
  if (found == ads_.end() || found->second.response_info.empty()) return std::nullopt;
  return found->second.response_info;
}

bool SimulatedAdNetwork::can_show(std::uint64_t ad) const {
  const auto found = ads_.find(ad);
  // An ad can be shown once, and only while no other is up, because there is a single view.
  return found != ads_.end() && !found->second.released && !found->second.shown && !view_;
}

void SimulatedAdNetwork::show(std::uint64_t ad) {
  const auto found = ads_.find(ad);
  // An unknown or released ad is ignored without a report, unlike one that was already shown,
  // which fails with Code 4 and an event.
  if (found == ads_.end() || found->second.released) return;
  FullScreen& shown = found->second;
  nlohmann::json event = describe(shown);
  if (!can_show(ad)) {
    fail_show(ad, std::move(event),
              "Code 4: The ad cannot be shown now: it has been shown already or another ad is up.");
    return;
  }
  // Set before the outcome is looked at, so an ad that fails to open is used up too, and a second
  // try gets Code 4.
  shown.shown = true;
  if (settings_.outcome == Outcome::showfail) {
    fail_show(ad, std::move(event), "Code 5: The ad failed to open. The network is set to fail its shows.");
    return;
  }
  shown.up = true;
  up_ad_ = ad;
  up_since_ = player_.time();
  view_ = std::make_unique<FullScreenAdView>(
      player_, FullScreenAdView::Content{kind_title(shown.format), shown.unit, AdUnitForm::is_test_unit(shown.unit)},
      FullScreenAdView::Actions{[this] { close_up_ad(); }, [this, ad] { send(ad, EventKind::clicked); }});
  event["what"] = "shown";
  report(std::move(event));
  // These are queued in the order in which the handlers will hear of them; none runs inside show.
  send(ad, EventKind::opened);
  send(ad, EventKind::impression);
  send(ad, EventKind::paid);
}

void SimulatedAdNetwork::fail_show(std::uint64_t ad, nlohmann::json event, const std::string& why) {
  // The event arrives with the format, unit and owner already filled in, and the same reason goes
  // to the report and to the handler.
  event["what"] = "show_failed";
  event["error"] = why;
  report(std::move(event));
  send(ad, EventKind::failed, {why});
}

void SimulatedAdNetwork::set_events(std::uint64_t ad, player::AdEvents events) {
  const auto found = ads_.find(ad);
  if (found != ads_.end()) found->second.events = std::move(events);
}

void SimulatedAdNetwork::release(std::uint64_t ad) {
  const auto found = ads_.find(ad);
  if (found == ads_.end()) return;
  // Only a mark: an ad that is still up or has events waiting keeps its entry, so its closed event
  // can still reach the handlers.
  found->second.released = true;
  forget_if_done(ad);
}

void SimulatedAdNetwork::load_banner(std::uint64_t banner, const player::AdRequest& request) {
  const auto found = banners_.find(banner);
  if (found == banners_.end()) return;
  Pending pending;
  // No caller is set, because a banner's answer runs no callback. Every call makes a new request,
  // but the view ignores fills after the first.
  pending.query.kind = AdQuery::Kind::banner;
  pending.query.unit = found->second.unit;
  pending.query.keywords = request.keywords;
  pending.banner = banner;
  ask(std::move(pending));
}

// Erasing the entry ends its view, which takes the strip off the screen.
void SimulatedAdNetwork::release_banner(std::uint64_t banner) { banners_.erase(banner); }

void SimulatedAdNetwork::close_up_ad() {
  // Both the close control and the timer lead here; without a view there is nothing to close, so
  // one showing gives one closed event.
  if (!view_) return;
  view_.reset();
  const std::uint64_t ad = up_ad_;
  up_ad_ = 0;
  const auto found = ads_.find(ad);
  if (found == ads_.end()) return;
  // The ad counts as down from here, but the closed event queued below keeps its entry until that
  // has been delivered.
  found->second.up = false;
  nlohmann::json event = describe(found->second);
  event["what"] = "closed";
  report(std::move(event));
  send(ad, EventKind::closed);
}

void SimulatedAdNetwork::close_when_time_is_up() {
  if (!view_ || settings_.ad_seconds <= 0.0F) return;
  // An ad up since 10.0 with 5 seconds to run closes in the first step at 15.0 or later, and the
  // slack lets 14.9999995 count as well.
  if (player_.time() + time_slack >= up_since_ + static_cast<double>(settings_.ad_seconds)) close_up_ad();
}

void SimulatedAdNetwork::send(std::uint64_t ad, EventKind kind, player::AdError error) {
  events_.push_back({ad, kind, std::move(error)});
}

void SimulatedAdNetwork::deliver_events() {
  // Events that handlers add while this runs are delivered in the same loop. Each one leaves the
  // queue before its delivery, so forget_if_done does not count it as still waiting.
  while (!events_.empty()) {
    const Event event = std::move(events_.front());
    events_.pop_front();
    deliver(event);
  }
}

void SimulatedAdNetwork::deliver(const Event& event) {
  const auto found = ads_.find(event.ad);
  if (found == ads_.end()) return;
  // Copies: a handler may release the ad, and its handlers with it.
  const Caller owner = found->second.caller;
  const player::AdEvents handlers = found->second.events;
  const player::AdValue value = found->second.value;
  std::function<void()> call;
  switch (event.kind) {
    case EventKind::paid:
      // This handler takes an argument and so needs a wrapper, made only when it is set; an unset
      // handler leaves the call empty and nothing is run.
      if (handlers.paid) call = [&handlers, &value] { handlers.paid(value); };
      break;
    case EventKind::impression:
      call = handlers.impression_recorded;
      break;
    case EventKind::clicked:
      call = handlers.clicked;
      break;
    case EventKind::opened:
      call = handlers.full_screen_opened;
      break;
    case EventKind::closed:
      call = handlers.full_screen_closed;
      break;
    case EventKind::failed:
      if (handlers.full_screen_failed) call = [&handlers, &event] { handlers.full_screen_failed(event.error); };
      break;
  }
  if (call) player_.run_answer(owner.id, owner.name, call);
  // The handler may have released the ad, and this may have been its last event, so the entry is
  // looked up afresh.
  forget_if_done(event.ad);
}

void SimulatedAdNetwork::forget_if_done(std::uint64_t ad) {
  const auto found = ads_.find(ad);
  // For an ad released while it is up, this returns until the ad is closed, and the entry goes
  // after the closed event is delivered.
  if (found == ads_.end() || !found->second.released || found->second.up) return;
  if (std::any_of(events_.begin(), events_.end(), [ad](const Event& e) { return e.ad == ad; })) return;
  ads_.erase(found);
}

void SimulatedAdNetwork::report(nlohmann::json event) const {
  if (!report_) return;
  nlohmann::json line{{"event", "ad"}};
  // The fields are merged into the common line, giving for example event "ad", what "closed" and
  // the ad's format, unit and owner.
  line.update(event);
  report_(line);
}

nlohmann::json SimulatedAdNetwork::describe(const FullScreen& ad) {
  // Leaves out "what", which each caller adds for its own case.
  return {{"format", format_name(ad.format)}, {"unit", ad.unit}, {"for", ad.caller.name}};
}

}  // namespace adnetwork
