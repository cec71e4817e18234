#pragma once
// What the app-open and interstitial controllers do alike with their one full-screen ad: release
// the held ad and load the next, store a loaded one and attach its six event handlers, show it if
// the network lets it be shown, and write each step to the log in the ad's own words. The
// controller that owns the slot may end before the network's answers come: those answers still
// write their log lines, and only the controller's own follow-up (storing the ad, the next load)
// is dropped.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "player/services/AdClient.hpp"

namespace player {
class Controller;
class Log;
class Player;
}  // namespace player

namespace ads {

class FullScreenSlot {
 public:
  // How the log names the ad: "App open ad" at the start of a line, "app open ad" inside one.
  struct Names {
    std::string_view title;
    std::string_view inline_name;
  };

  // `reload` is what a close or a failure to open asks for next: the controller's own load.
  FullScreenSlot(const player::Controller& owner, player::AdFormat format, Names names, std::function<void()> reload)
      : owner_(owner), format_(format), names_(names), reload_(std::move(reload)) {}

  // Releases the held ad, if any, and asks for a new one.
  void load(std::string_view unit, const player::AdRequest& request);
  // Shows the held ad if the network says that it can be shown; otherwise an error line, and the
  // held ad stays.
  void show();
  [[nodiscard]] bool holds_ad() const { return ad_ != nullptr; }

 private:
  // Whether the owner still lives: the test that guards every follow-up on it.
  struct Owner {
    const player::Player* player;
    std::uint64_t id;
    [[nodiscard]] bool lives() const;
  };

  void loaded(std::unique_ptr<player::FullScreenAd> ad);
  void register_event_handlers(player::FullScreenAd& ad);
  [[nodiscard]] Owner owner() const;
  [[nodiscard]] const player::Log& log() const;

  const player::Controller& owner_;
  player::AdFormat format_;
  Names names_;
  std::function<void()> reload_;
  std::unique_ptr<player::FullScreenAd> ad_;
};

}  // namespace ads
