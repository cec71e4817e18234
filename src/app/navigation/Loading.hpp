#pragma once
// The back key on the splash screen quits the app.

#include "player/Controller.hpp"

namespace navigation {

class Loading final : public player::Controller {
 public:
  void on_frame() override;
};

}  // namespace navigation
