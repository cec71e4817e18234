#pragma once
// How the log names an app-open ad, the same for both of its controllers.

#include "app/ads/FullScreenSlot.hpp"

namespace ads {

inline constexpr FullScreenSlot::Names app_open_names{"App open ad", "app open ad"};

}  // namespace ads
