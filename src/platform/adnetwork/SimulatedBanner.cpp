/*
 * Passes calls to the network under the banner's number; destroying the handle releases that
 * banner there.
 */
#include "platform/adnetwork/SimulatedBanner.hpp"

#include "platform/adnetwork/SimulatedAdNetwork.hpp"

namespace adnetwork {

SimulatedBanner::~SimulatedBanner() { network_.release_banner(banner_); }

void SimulatedBanner::load(const player::AdRequest& request) { network_.load_banner(banner_, request); }

}  // namespace adnetwork
