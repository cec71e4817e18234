#pragma once

#include "player/widgets/Widget.hpp"

namespace player {

// Sets the rect's height to the preferred height of the text on the same object, for the rect's
// width, in the layout pass of the frame.
class HeightFitter final : public Widget {
 public:
  explicit HeightFitter(Object& owner);

  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static constexpr Type widget_type = Type::height_fitter;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "height_fitter"; }
  void describe(nlohmann::json& out) const override;
};

}  // namespace player
