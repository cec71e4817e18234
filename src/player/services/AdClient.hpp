#pragma once
// The ad network as the app sees it: initialisation, requests with keywords, app-open and
// interstitial ads with their six events, and the banner.
//
// Threads: the app calls the client on the main thread, and the client calls every callback and
// event handler on the main thread, inside the guard, as a callback step of the controller that
// asked (a network that answers on a worker thread hands its answers over). An answer still comes
// after that controller has ended, and an ad that is up on the screen keeps sending its events:
// a controller whose answer can outlive it checks Player::lives before it acts on itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

class Controller;

struct AdError {
  std::string text;  // its text form, for the log
};

struct AdValue {
  std::int64_t amount = 0;
  std::string currency;
};

// A new request is an empty one.
struct AdRequest {
  std::vector<std::string> keywords;

  void add_keyword(std::string keyword) { keywords.push_back(std::move(keyword)); }
};

struct AdEvents {
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression_recorded;
  std::function<void()> clicked;
  std::function<void()> full_screen_opened;
  std::function<void()> full_screen_closed;
  std::function<void(const AdError&)> full_screen_failed;
};

// A loaded app-open or interstitial ad. Destroying it releases it; one that is up on the screen
// then stays up until it is closed, and its events still come.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  // The text form of the ad's response information, or none.
  [[nodiscard]] virtual std::optional<std::string> response_info() const = 0;
  [[nodiscard]] virtual bool can_show() const = 0;
  // Shows the ad over the app; its events follow.
  virtual void show() = 0;
  virtual void set_events(AdEvents events) = 0;
};

// A banner of the standard size at the top of the screen. Destroying it takes it off the screen.
class BannerAd {
 public:
  virtual ~BannerAd() = default;

  // Fills the banner; nothing is reported back.
  virtual void load(const AdRequest& request) = 0;
};

enum class AdFormat { app_open, interstitial };

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize banner() { return {320, 50}; }
};

enum class AdPosition { top, bottom };

class AdClient {
 public:
  // The status that initialisation reports is not used, so the callback takes none.
  using Initialised = std::function<void()>;
  // Success only with an ad and no error.
  using Loaded = std::function<void(std::unique_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

  virtual ~AdClient() = default;

  virtual void initialise(const Controller& owner, Initialised done) = 0;
  virtual void load(const Controller& owner, AdFormat format, std::string_view unit, const AdRequest& request,
                    Loaded done) = 0;
  // None when the network cannot make one.
  virtual std::unique_ptr<BannerAd> create_banner(const Controller& owner, std::string_view unit, AdSize size,
                                                  AdPosition position) = 0;
};

}  // namespace player
