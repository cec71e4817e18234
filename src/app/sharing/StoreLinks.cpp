/*
 * Joins the store addresses from their parts exactly as given, so callers pass a host and
 * identifier that need no escaping.
 */
#include "app/sharing/StoreLinks.hpp"

namespace sharing {

std::string store_page_link(std::string_view store_host, std::string_view identifier) {
  std::string link = "https://";
  link += store_host;
  link += "/store/apps/details?id=";
  link += identifier;
  return link;
}

std::string rate_address(std::string_view identifier) {
  std::string address = "market://details?id=";
  address += identifier;
  return address;
}

}  // namespace sharing
