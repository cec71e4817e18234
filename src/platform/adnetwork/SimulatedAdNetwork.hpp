#pragma once
// An ad network of our own behind the player's ad client, for every build that has no real one.
// Its answers are served on a worker thread and handed over to the main thread once the latency
// of its settings has passed, in frame time; its full-screen ads and banners are objects of the player's
// overlay, above the app. A full-screen ad takes all input while it is up, and leaves through its
// close control (or by itself after the settings' time); its events follow in the order a real
// network sends them. What the network does is reported as events of its own, apart from the
// player's log.
//
// It lives on the main thread and must be made after the player and ended before it (the host
// does both); the app's ads and banners must end before it.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/adnetwork/AdServer.hpp"
#include "platform/adnetwork/AdWorker.hpp"
#include "platform/adnetwork/BannerView.hpp"
#include "platform/adnetwork/FullScreenAdView.hpp"
#include "platform/adnetwork/NetworkSettings.hpp"
#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"
#include "player/services/AdClient.hpp"

namespace player {
class Player;
}

namespace adnetwork {

class SimulatedAdNetwork final : public player::AdClient {
 public:
  using Report = std::function<void(const nlohmann::json& event)>;

  SimulatedAdNetwork(player::Player& player, NetworkSettings settings, Report report);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void initialise(const player::Controller& owner, Initialised done) override;
  void load(const player::Controller& owner, player::AdFormat format, std::string_view unit,
            const player::AdRequest& request, Loaded done) override;
  std::unique_ptr<player::BannerAd> create_banner(const player::Controller& owner, std::string_view unit,
                                                  player::AdSize size, player::AdPosition position) override;

  // Later loads and shows follow the outcome.
  void set_outcome(Outcome outcome) { settings_.outcome = outcome; }
  [[nodiscard]] const NetworkSettings& settings() const { return settings_; }
  // Where the close control of the full-screen ad on the screen is, if one is up.
  [[nodiscard]] std::optional<player::Vec2> close_point() const;

 private:
  friend class SimulatedFullScreenAd;
  friend class SimulatedBanner;

  struct Caller {
    player::ControllerId id = player::no_controller;
    std::string name;
  };
  struct Pending {
    Caller caller;
    AdQuery query;
    double due = 0.0;          // the player time at which the answer comes
    std::uint64_t banner = 0;  // the banner that a banner load fills
    Initialised initialised;
    Loaded loaded;
  };
  struct FullScreen {
    Caller caller;
    player::AdFormat format = player::AdFormat::app_open;
    std::string unit;
    std::string response_info;
    player::AdValue value;
    player::AdEvents events;
    bool released = false;
    bool shown = false;  // an ad is shown once
    bool up = false;
  };
  struct Banner {
    std::string unit;
    std::unique_ptr<BannerView> view;
  };
  enum class EventKind { paid, impression, clicked, opened, closed, failed };
  struct Event {
    std::uint64_t ad = 0;
    EventKind kind = EventKind::opened;
    player::AdError error;
  };

  // The network's own step, every frame.
  void step();
  [[nodiscard]] std::optional<double> next_due() const;
  void arrived(const AdAnswer& answer);
  void ask(Pending pending);
  void answer_loaded(Pending& pending, const AdAnswer& answer);
  void answer_banner(const Pending& pending, const AdAnswer& answer);

  // For its full-screen ads.
  [[nodiscard]] std::optional<std::string> response_info(std::uint64_t ad) const;
  [[nodiscard]] bool can_show(std::uint64_t ad) const;
  void show(std::uint64_t ad);
  void set_events(std::uint64_t ad, player::AdEvents events);
  void release(std::uint64_t ad);
  // For its banners.
  void load_banner(std::uint64_t banner, const player::AdRequest& request);
  void release_banner(std::uint64_t banner);

  // Reports the refused show and sends the ad its failed event.
  void fail_show(std::uint64_t ad, nlohmann::json event, const std::string& why);
  void close_up_ad();
  void close_when_time_is_up();
  void send(std::uint64_t ad, EventKind kind, player::AdError error = {});
  void deliver_events();
  void deliver(const Event& event);
  void forget_if_done(std::uint64_t ad);
  void report(nlohmann::json event) const;
  [[nodiscard]] Caller caller(const player::Controller& owner) const;
  [[nodiscard]] static nlohmann::json describe(const FullScreen& ad);

  player::Player& player_;
  NetworkSettings settings_;
  Report report_;
  std::uint64_t last_serial_ = 0;
  std::map<std::uint64_t, Pending> pending_;
  std::map<std::uint64_t, FullScreen> ads_;
  std::map<std::uint64_t, Banner> banners_;
  std::deque<Event> events_;
  std::unique_ptr<FullScreenAdView> view_;
  std::uint64_t up_ad_ = 0;
  double up_since_ = 0.0;
  player::ObjectId banner_layer_ = player::no_object;
  int step_handle_ = 0;
  std::unique_ptr<AdWorker> worker_;  // last: its thread ends first
};

}  // namespace adnetwork
