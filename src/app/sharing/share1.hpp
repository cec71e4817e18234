#pragma once
// The home screen's "Buttonshare": shares the web link to the app's store page as plain text.
// A screen without the button gets no handler, and says nothing about it.

#include <string_view>

#include "player/Controller.hpp"

namespace sharing {

class share1 final : public player::Controller {
 public:
  static constexpr std::string_view share_button = "Buttonshare";

  void on_create() override;

  static void OnShareClicked(player::Player& player);
};

}  // namespace sharing
