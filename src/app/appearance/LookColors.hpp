#pragma once
// Colours of the screen's objects that follow the look in force, given by the design data: each
// field names an object ("Caixa", or "Buttonsair/Text" for the child "Text" of "Buttonsair") and
// gives what it colours and its colour in the light look and in the dark one, as
// "image #FFFFFF #0C2A3A" ("image", "text" or "label"). Every frame the look in force is applied,
// as the night-mode controllers apply theirs; the colours that those set are not given here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/Controller.hpp"
#include "player/Failure.hpp"
#include "player/LookStamp.hpp"
#include "player/Math.hpp"

namespace player {
class Widget;
}

namespace appearance {

class LookColors final : public player::Controller {
 public:
  enum class Part { image, text, label };
  struct Entry {
    std::string parent;  // empty: the object is found by its own name
    std::string name;
    Part part;
    player::Color light;
    player::Color dark;
  };

  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_frame() override;

 private:
  // The widget that each entry colours, looked up again only when what a lookup finds may have
  // changed: a scrolled frame moves the look revision, and styling forty objects by name in each
  // of them cost more than drawing what moved.
  [[nodiscard]] std::optional<player::Missing> find_widgets();
  void apply(bool dark) const;

  std::vector<Entry> entries_;
  std::vector<player::Widget*> widgets_;
  std::uint64_t found_at_ = 0;  // the lookup revision the widgets were found at
  player::LookStamp applied_;
};

}  // namespace appearance
