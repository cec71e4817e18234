#pragma once
// The home screen's bookmark button: reopens the reading screen at the saved place.

#include "player/Controller.hpp"

namespace navigation {

class gettext final : public player::Controller {
 public:
  void on_create() override;
  void bget();
};

}  // namespace navigation
