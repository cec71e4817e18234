#pragma once
// Keeps the display awake while a page for reading is shown: the reading screen's copy holds the
// screen saver off when it is created, the home screen's lets it go.

#include "player/Controller.hpp"

namespace appearance {

class telaacesa final : public player::Controller {
 public:
  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_create() override;

  bool acesa = false;  // this screen keeps the display awake
};

}  // namespace appearance
