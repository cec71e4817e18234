#pragma once
// The reading page's look: every frame the heading, the background, the column's bar and the
// tool buttons are given the look in force. The verses' own colour is the reading page's.

#include "player/Controller.hpp"
#include "player/LookStamp.hpp"
#include "player/Math.hpp"

namespace appearance {

class mudarcor final : public player::Controller {
 public:
  void on_frame() override;

  // The dark-look flag as this frame's step read it.
  bool aciona = false;

 private:
  struct Look {
    player::Color heading;
    player::Color background;
    player::Color bar;
    player::Color tools;
  };
  void restyle_page(const Look& look) const;

  player::LookStamp applied_;
};

}  // namespace appearance
