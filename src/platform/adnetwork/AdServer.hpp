#pragma once
// The far end of the simulated network: what it answers to a request. It keeps no state, so it
// can run on any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnetwork/NetworkSettings.hpp"
#include "player/services/AdClient.hpp"

namespace adnetwork {

struct AdQuery {
  enum class Kind { initialise, full_screen, banner };
  Kind kind = Kind::initialise;
  std::uint64_t serial = 0;  // the request's number, unique in a run
  player::AdFormat format = player::AdFormat::app_open;
  std::string unit;
  std::vector<std::string> keywords;
  Outcome outcome = Outcome::fill;  // the setting when it was asked
};

struct AdAnswer {
  std::uint64_t serial = 0;
  std::optional<player::AdError> error;  // none: an ad (or, for initialisation, done)
  std::string response_info;
  player::AdValue value;  // what showing the ad earns
};

class AdServer {
 public:
  [[nodiscard]] static AdAnswer serve(const AdQuery& query);
};

}  // namespace adnetwork
