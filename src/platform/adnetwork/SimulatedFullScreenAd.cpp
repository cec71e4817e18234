/*
 * Passes each call to the network under the ad's number, so the answers come from the network's
 * own record.
 */
#include "platform/adnetwork/SimulatedFullScreenAd.hpp"

#include "platform/adnetwork/SimulatedAdNetwork.hpp"

namespace adnetwork {

// The network is called here, so it must still exist.
SimulatedFullScreenAd::~SimulatedFullScreenAd() { network_.release(ad_); }

std::optional<std::string> SimulatedFullScreenAd::response_info() const { return network_.response_info(ad_); }

bool SimulatedFullScreenAd::can_show() const { return network_.can_show(ad_); }

void SimulatedFullScreenAd::show() { network_.show(ad_); }

void SimulatedFullScreenAd::set_events(player::AdEvents events) { network_.set_events(ad_, std::move(events)); }

}  // namespace adnetwork
