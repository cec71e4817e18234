#pragma once
// The home screen's bookmark button: reopens the reading screen at the saved place.

#include "player/Controller.hpp"

namespace navigation {

class gettext final : public player::Controller {
 public:
  static constexpr std::string_view bookmark_button = "Buttonget";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override { return {bookmark_button}; }

  void on_create() override;
  void bget();
};

}  // namespace navigation
