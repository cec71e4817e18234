/*
 * Picks a widget type's display name at compile time, which is why it needs the full list of
 * widget headers.
 */
#pragma once
// Names of widget kinds for failure messages ("object "X" has no Scrollbar").

#include <string>

#include "player/scene/Object.hpp"
#include "player/widgets/Button.hpp"
#include "player/widgets/HeightFitter.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/ScrollView.hpp"
#include "player/widgets/Scrollbar.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"

namespace player {

// Defines a template member of Object, so code that calls it must include this header. The match
// is on the exact type, and a type without a branch gets the plain "widget" rather than a compile
// error.
template <class W>
std::string Object::widget_kind_name() {
  if constexpr (std::is_same_v<W, Image>)
    return "Image";
  else if constexpr (std::is_same_v<W, Text>)
    return "Text";
  else if constexpr (std::is_same_v<W, Label>)
    return "Label";
  else if constexpr (std::is_same_v<W, Button>)
    return "Button";
  else if constexpr (std::is_same_v<W, Scrollbar>)
    return "Scrollbar";
  else if constexpr (std::is_same_v<W, ScrollView>)
    return "ScrollView";
  else if constexpr (std::is_same_v<W, TextField>)
    return "TextField";
  else if constexpr (std::is_same_v<W, HeightFitter>)
    return "HeightFitter";
  else
    return "widget";
}

}  // namespace player
