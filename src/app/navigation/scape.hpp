#pragma once
// The back key: quits on the home screen, goes home from anywhere else.

#include <string>

#include "player/Controller.hpp"

namespace navigation {

class scape final : public player::Controller {
 public:
  void on_create() override;
  void on_frame() override;

  std::string scene;  // the screen the controller was created on
};

}  // namespace navigation
