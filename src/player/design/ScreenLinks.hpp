#pragma once
// The screen being built, as a widget sees it once every object stands: the objects that its
// design entry names, and the lists of the player that some widgets join.

#include <string_view>

#include "player/scene/ObjectId.hpp"

namespace player {

class DesignEntry;
class Object;

class ScreenLinks {
 public:
  virtual ~ScreenLinks() = default;

  // The object of this screen that the entry's `key` names, looked for among the referring
  // object's own descendants first, so that a field's "Text" is its own child and not the first
  // "Text" of the screen; a name that nothing bears fails.
  [[nodiscard]] virtual Object& named(const Object& referring, const DesignEntry& entry,
                                      std::string_view key) const = 0;
  // The scroll views that the layout pass keeps, and the buttons that a key clicks.
  virtual void add_scroll_view(ObjectId view) = 0;
  virtual void add_shortcut(ObjectId button) = 0;

 protected:
  ScreenLinks() = default;
  ScreenLinks(const ScreenLinks&) = default;
  ScreenLinks& operator=(const ScreenLinks&) = default;
};

}  // namespace player
