#pragma once
// A scripted ad network for the ad controllers' tests: it answers nothing by itself. It writes
// down every call in a trace, keeps each callback until the test answers it, and runs answers
// and events on the main thread as a real client does (a callback step of the asking controller,
// also after that controller has ended).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/scene/ObjectId.hpp"
#include "player/services/AdClient.hpp"

namespace player {
class Player;
}

class ScriptedAds final : public player::AdClient {
 public:
  // One loaded ad as the script sees it.
  struct Ad {
    int number = 0;
    bool can_show = true;
    bool released = false;
    int shows = 0;
    player::AdEvents events;
  };

  // Answers need the player; it exists only after the host that holds this client is built.
  void attach(player::Player& player) { player_ = &player; }

  void initialise(const player::Controller& owner, Initialised done) override;
  void load(const player::Controller& owner, player::AdFormat format, std::string_view unit,
            const player::AdRequest& request, Loaded done) override;
  std::unique_ptr<player::BannerAd> create_banner(const player::Controller& owner, std::string_view unit,
                                                  player::AdSize size, player::AdPosition position) override;

  // Every call so far, as "initialise AdsManager", "load app_open UNIT [keywords] AdsManager",
  // "show 1", "release 1", "banner create UNIT 320x50 top", "banner load [keywords]", "banner release".
  std::vector<std::string> trace;
  bool yields_banners = true;

  // Completes every initialisation asked for so far.
  void finish_initialisations();
  // Answers the oldest open load: with the next numbered ad, or with an error.
  void fill_next_load();
  void fail_next_load(const std::string& error);
  [[nodiscard]] std::size_t open_loads() const { return loads_.size(); }

  [[nodiscard]] Ad& ad(int number) { return *ads_.at(static_cast<std::size_t>(number - 1)); }
  // The ad's events, as the network would send them.
  enum class Event { opened, impression, clicked };
  void send(int number, Event event);
  void close(int number);
  void fail_to_open(int number, const std::string& error);
  void pay(int number, player::AdValue value);

 private:
  class Handle;
  class Banner;
  struct Asked {
    player::ControllerId owner;
    std::string owner_name;
    Initialised initialised;
    Loaded loaded;
  };

  void answer(const Asked& asked, const std::function<void()>& call) const;

  player::Player* player_ = nullptr;
  std::vector<Asked> initialisations_;
  std::vector<Asked> loads_;
  std::vector<std::unique_ptr<Ad>> ads_;
  std::vector<Asked> ad_owners_;
};
