#pragma once
// The widgets that design data can give an object, under their keys, in the order they are
// added to it. Each widget reads its own entry; the screen builder walks this table. A new
// widget kind is one line here and its own read_design (and link_design where it names other
// objects).

#include <span>
#include <string_view>

namespace player {

class DesignEntry;
class Object;
class ScreenLinks;

struct WidgetReader {
  std::string_view key;
  // Adds the widget to the object, as the entry says.
  void (*read)(Object& object, const DesignEntry& entry);
  // None: the entry names no other object. Else runs once the whole screen stands.
  void (*link)(Object& object, const DesignEntry& entry, ScreenLinks& links);
};

[[nodiscard]] std::span<const WidgetReader> widget_readers();

}  // namespace player
