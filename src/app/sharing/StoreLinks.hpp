#pragma once
// The two addresses of the app's store page: the web link that is shared, and the address that
// opens the page in the store app, where the app can be rated.

#include <string>
#include <string_view>

namespace sharing {

// "https://" HOST "/store/apps/details?id=" IDENTIFIER, and nothing else.
std::string store_page_link(std::string_view store_host, std::string_view identifier);
// "market://details?id=" IDENTIFIER.
std::string rate_address(std::string_view identifier);

}  // namespace sharing
