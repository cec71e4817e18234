#pragma once
// Turns a frame's pointer, wheel and key input into clicks, drags, scrolls and typing: a press
// picks the topmost raycast target under the pointer; a release over the same button clicks it;
// moving past the drag threshold drags the nearest scroll view or scrollbar instead, and a quick
// release flicks the scroll view, which goes on moving by itself in the frames after (a press on
// it stops it). The overlay is above everything; while it takes all input, nothing below it is
// picked, keys and typing go nowhere and the back key goes to the overlay (see
// Scene::create_overlay).

#include <optional>
#include <string_view>
#include <vector>

#include "player/Input.hpp"
#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {

class Object;
class Player;

class EventSystem {
 public:
  static constexpr float drag_threshold = 10.0F;  // canvas units

  explicit EventSystem(Player& player) : player_(player) {}

  void process(const FrameInput& input);

  // The topmost active raycast target at a point of the canvas, clipping included.
  [[nodiscard]] Object* pick(Vec2 point) const;
  [[nodiscard]] ObjectId focused_field() const { return focused_field_; }
  // Gives the keyboard to a text field (no_object: to none).
  void focus(ObjectId field);
  // Whether a flicked scroll view is still moving: frames are wanted at the full rate.
  [[nodiscard]] bool flicking() const { return !flicking_.empty(); }

  // A release slower than this (canvas units a second) does not flick.
  static constexpr float flick_speed = 300.0F;

 private:
  struct Press {
    Vec2 start{};
    Vec2 last{};
    ObjectId click_handler = no_object;  // a button or text field
    ObjectId drag_handler = no_object;   // a scroll view or scrollbar
    bool dragging = false;
    bool on_overlay = false;        // began on the overlay
    float moved_this_frame = 0.0F;  // upwards, while dragging
    float velocity = 0.0F;          // of the drag, smoothed over the last frames
  };

  void press(Vec2 point);
  void move(Vec2 point);
  void release(Vec2 point);
  void wheel(const FrameInput& input);
  void coast_flicks();
  void stop_flicks_under(const Object* picked);
  void track_velocity();
  void fling(Object& handler, float velocity);
  void keys_and_typing(const FrameInput& input);
  void key(Key key);
  void type(std::string_view typed);
  void click(Object& handler);
  void drag(Object& handler, Vec2 delta) const;
  [[nodiscard]] bool hit(const Object& object, Vec2 point) const;
  Object* pick_in(Object& object, Vec2 point) const;

  Player& player_;
  std::optional<Press> press_;
  std::optional<Vec2> pointer_;
  ObjectId focused_field_ = no_object;
  std::vector<ObjectId> flicking_;  // scroll views
};

}  // namespace player
