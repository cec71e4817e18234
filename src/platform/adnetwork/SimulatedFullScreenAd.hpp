/*
 * The handle holds only a reference to the network and the ad's number; the ad's state stays with
 * the network.
 */
#pragma once
// The app's handle on one of the simulated network's app-open or interstitial ads.

#include <cstdint>

#include "player/services/AdClient.hpp"

namespace adnetwork {

class SimulatedAdNetwork;

class SimulatedFullScreenAd final : public player::FullScreenAd {
 public:
  SimulatedFullScreenAd(SimulatedAdNetwork& network, std::uint64_t ad) : network_(network), ad_(ad) {}
  ~SimulatedFullScreenAd() override;
  // A copy would release the same number a second time when destroyed.
  SimulatedFullScreenAd(const SimulatedFullScreenAd&) = delete;
  SimulatedFullScreenAd& operator=(const SimulatedFullScreenAd&) = delete;

  [[nodiscard]] std::optional<std::string> response_info() const override;
  [[nodiscard]] bool can_show() const override;
  void show() override;
  void set_events(player::AdEvents events) override;

 private:
  // Must outlive the handle, whose destructor still calls it.
  SimulatedAdNetwork& network_;
  std::uint64_t ad_;
};

}  // namespace adnetwork
