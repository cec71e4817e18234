#pragma once
// The app's handle on one of the simulated network's banners.

#include <cstdint>

#include "player/services/AdClient.hpp"

namespace adnetwork {

class SimulatedAdNetwork;

class SimulatedBanner final : public player::BannerAd {
 public:
  SimulatedBanner(SimulatedAdNetwork& network, std::uint64_t banner) : network_(network), banner_(banner) {}
  ~SimulatedBanner() override;
  SimulatedBanner(const SimulatedBanner&) = delete;
  SimulatedBanner& operator=(const SimulatedBanner&) = delete;

  void load(const player::AdRequest& request) override;

 private:
  SimulatedAdNetwork& network_;
  std::uint64_t banner_;
};

}  // namespace adnetwork
