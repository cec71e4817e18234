#pragma once
// Opens an address outside the app: the system's browser, or the store app on a phone.

#include <string_view>

namespace player {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Throws Failure when the address cannot be opened here.
  virtual void open(std::string_view url) = 0;
};

}  // namespace player
