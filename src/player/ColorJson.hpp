#pragma once
// Colours and vectors in the runner's JSON output.

#include <nlohmann/json.hpp>

#include "player/Math.hpp"

namespace player {

inline nlohmann::json to_json_value(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
inline nlohmann::json to_json_value(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
inline nlohmann::json to_json_value(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace player
