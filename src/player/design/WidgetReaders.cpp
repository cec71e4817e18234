/*
 * Ties each design key to the functions that read and link its widget. The screen builder goes
 * through the table to add widgets and again to link them, and takes its list of accepted keys
 * from it.
 */
#include "player/design/WidgetReaders.hpp"

#include "player/widgets/Button.hpp"
#include "player/widgets/HeightFitter.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/ScrollView.hpp"
#include "player/widgets/Scrollbar.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"

namespace player {

std::span<const WidgetReader> widget_readers() {
  // Static, so the returned span stays valid after the call.
  static constexpr WidgetReader readers[] = {
      {"image", &Image::read_design, nullptr},
      {"text", &Text::read_design, nullptr},
      {"label", &Label::read_design, nullptr},
      {"button", &Button::read_design, &Button::link_design},
      {"scrollbar", &Scrollbar::read_design, &Scrollbar::link_design},
      {"scroll_view", &ScrollView::read_design, &ScrollView::link_design},
      {"text_field", &TextField::read_design, &TextField::link_design},
      {"height_fitter", &HeightFitter::read_design, nullptr},
  };
  return readers;
}

}  // namespace player
