#pragma once
// Opens web addresses in the system's browser, through SDL (which hands the address to the
// desktop's opener as one argument, never through a shell). Other kinds of address have no
// program to go to on a desktop and are refused.

#include <string_view>

#include "player/UrlOpener.hpp"

namespace desktop {

class SystemUrlOpener final : public player::UrlOpener {
 public:
  void open(std::string_view url) override;
};

}  // namespace desktop
