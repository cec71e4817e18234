/*
 * Passes a widget's changes on to the object that owns it; on_enabled_changed runs last, so an
 * override already sees the new flag.
 */
#include "player/widgets/Widget.hpp"

#include "player/scene/Object.hpp"

namespace player {

void Widget::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  changed_look();
  on_enabled_changed();
}

void Widget::changed_look() const { owner_.changed_look(); }

void Widget::changed_layout() const { owner_.changed_layout(); }

}  // namespace player
