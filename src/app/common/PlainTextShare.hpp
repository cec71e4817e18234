#pragma once
// The plain-text share request: an "android.content.Intent" that sends a text with an empty
// subject, started through the system chooser titled "Share" on the player's current activity.
// Every call goes through the bridge, in a fixed order; a failing call throws and ends the request
// there. The objects it received from the bridge are released either way.

#include <string_view>

namespace player {
class AndroidBridge;
}

namespace common {

void share_plain_text(player::AndroidBridge& bridge, std::string_view text);

}  // namespace common
