#pragma once
// The home screen's bookmark button: reopens the reading screen at the saved place, and says
// under its label which chapter that is ("Gênesis 17"; the first one while nothing is saved).

#include "player/Controller.hpp"

namespace navigation {

class gettext final : public player::Controller {
 public:
  static constexpr std::string_view bookmark_button = "Buttonget";
  static constexpr std::string_view destination = "DestinoLeitura";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {bookmark_button, destination};
  }

  void on_create() override;
  void bget();
};

}  // namespace navigation
