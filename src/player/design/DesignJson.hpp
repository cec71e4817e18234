#pragma once
// Reading values out of design data, with errors that say where.

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "player/Math.hpp"

namespace player::design {

// "file: where: what".
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what);

// Checks that an object has only known keys.
void only_keys(const nlohmann::json& node, std::span<const std::string_view> keys, const std::string& file,
               const std::string& where);
inline void only_keys(const nlohmann::json& node, std::initializer_list<std::string_view> keys, const std::string& file,
                      const std::string& where) {
  only_keys(node, std::span<const std::string_view>(keys.begin(), keys.size()), file, where);
}

Color color(const nlohmann::json& node, const std::string& file, const std::string& where);
Vec2 vec2(const nlohmann::json& node, const std::string& file, const std::string& where);
Vec3 vec3(const nlohmann::json& node, const std::string& file, const std::string& where);
float number(const nlohmann::json& node, const std::string& file, const std::string& where);
bool boolean(const nlohmann::json& node, const std::string& file, const std::string& where);
std::string string(const nlohmann::json& node, const std::string& file, const std::string& where);

// Parses a document; a syntax error names the line and column.
nlohmann::json parse(const std::string& file, std::string_view content);

}  // namespace player::design
