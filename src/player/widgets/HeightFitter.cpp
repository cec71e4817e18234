/*
 * Adds a widget without settings of its own, whose presence alone asks for the fitting.
 */
#include "player/widgets/HeightFitter.hpp"

#include <nlohmann/json.hpp>

#include "player/design/DesignEntry.hpp"
#include "player/scene/Object.hpp"

namespace player {

// Marks the layout as changed, since adding the fitter can alter the rect's height.
HeightFitter::HeightFitter(Object& owner) : Widget(owner) { owner.changed_layout(); }

void HeightFitter::describe(nlohmann::json& out) const {
  out["vertical_fit"] = "preferred";
  out["enabled"] = enabled();
}

void HeightFitter::read_design(Object& object, const DesignEntry& entry) {
  entry.only_keys({});
  object.add<HeightFitter>();
}

}  // namespace player
