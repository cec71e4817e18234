#pragma once
// A full-screen ad on the screen: a backdrop over the whole canvas that takes all input, the ad's
// card, which reports a click, and a close control in the upper right corner. It leaves the
// screen when the view ends.

#include <functional>
#include <optional>
#include <string>

#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {
class Player;
}

namespace adnetwork {

class FullScreenAdView {
 public:
  struct Content {
    std::string kind;  // what sort of ad it is, as its card names it
    std::string unit;
    bool test = false;
  };
  struct Actions {
    std::function<void()> close;
    std::function<void()> click;
  };

  FullScreenAdView(player::Player& player, const Content& content, Actions actions);
  ~FullScreenAdView();
  FullScreenAdView(const FullScreenAdView&) = delete;
  FullScreenAdView& operator=(const FullScreenAdView&) = delete;

  // The centre of the close control on the canvas, while it is there.
  [[nodiscard]] std::optional<player::Vec2> close_point() const;

 private:
  player::Player& player_;
  player::ObjectId root_ = player::no_object;
  player::ObjectId close_ = player::no_object;
};

}  // namespace adnetwork
