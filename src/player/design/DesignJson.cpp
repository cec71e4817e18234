/*
 * Turns single JSON nodes into typed values and raw text into documents, and throws a DesignError
 * on bad data. The readers check a node's type before they convert it and leave failures to
 * fail(), which puts the file and place before the message. parse() words its own errors, since
 * text that did not parse has no place in a document yet, only a line and column. Nothing is kept
 * between calls.
 */
#include "player/design/DesignJson.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "player/Failure.hpp"

namespace player::design {
namespace {

std::string line_and_column(std::string_view content, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < std::min(byte, content.size()); ++i) {
    if (content[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The caller has checked that both characters are hex digits, so the result of from_chars is not
// looked at. "80" reads as 128 and gives 128 / 255, about 0.502.
float hex_pair(std::string_view text, std::size_t at) {
  unsigned value = 0;
  std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
  return static_cast<float>(value) / 255.0F;
}

}  // namespace

void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw DesignError(file + ": " + where + ": " + what);
}

void only_keys(const nlohmann::json& node, std::span<const std::string_view> keys, const std::string& file,
               const std::string& where) {
  // Comes first because items() also walks an array, with the indices as keys: [5] would be
  // reported as unknown key "0".
  if (!node.is_object()) fail(file, where, "expected an object");
  for (const auto& [key, value] : node.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail(file, where, "unknown key \"" + key + "\"");
  }
}

Color color(const nlohmann::json& node, const std::string& file, const std::string& where) {
  if (node.is_string()) {
    const auto text = node.get<std::string>();
    // The lengths include the '#'. Testing them first keeps begin() + 1 within the text when it is
    // empty.
    const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     std::all_of(text.begin() + 1, text.end(),
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!hex) fail(file, where, "colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    // Six digits leave alpha at 1; "#FF000080" gives 1, 0, 0 and about 0.502.
    return {hex_pair(text, 1), hex_pair(text, 3), hex_pair(text, 5), text.size() == 9 ? hex_pair(text, 7) : 1.0F};
  }
  if (node.is_array() && node.size() == 4 &&
      std::all_of(node.begin(), node.end(), [](const auto& n) { return n.is_number(); })) {
    return {node[0].get<float>(), node[1].get<float>(), node[2].get<float>(), node[3].get<float>()};
  }
  fail(file, where, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

namespace {

// A JSON number that a float holds as a finite value.
bool float_number(const nlohmann::json& node) { return node.is_number() && std::isfinite(node.get<float>()); }

}  // namespace

Vec2 vec2(const nlohmann::json& node, const std::string& file, const std::string& where) {
  if (!node.is_array() || node.size() != 2 || !float_number(node[0]) || !float_number(node[1])) {
    fail(file, where, "expected [x, y]");
  }
  return {node[0].get<float>(), node[1].get<float>()};
}

Vec3 vec3(const nlohmann::json& node, const std::string& file, const std::string& where) {
  // Two numbers are enough, with z as 0: [10, 20] becomes (10, 20, 0).
  if (node.is_array() && node.size() == 2) {
    const Vec2 v = vec2(node, file, where);
    return {v.x, v.y, 0.0F};
  }
  if (!node.is_array() || node.size() != 3 ||
      !std::all_of(node.begin(), node.end(), [](const auto& n) { return float_number(n); })) {
    fail(file, where, "expected [x, y, z]");
  }
  return {node[0].get<float>(), node[1].get<float>(), node[2].get<float>()};
}

float number(const nlohmann::json& node, const std::string& file, const std::string& where) {
  // 1e39 is a JSON number but lies beyond the range of a float, so it is refused too.
  if (!float_number(node)) fail(file, where, "expected a number");
  return node.get<float>();
}

bool boolean(const nlohmann::json& node, const std::string& file, const std::string& where) {
  if (!node.is_boolean()) fail(file, where, "expected true or false");
  return node.get<bool>();
}

std::string string(const nlohmann::json& node, const std::string& file, const std::string& where) {
  if (!node.is_string()) fail(file, where, "expected a text");
  return node.get<std::string>();
}

nlohmann::json parse(const std::string& file, std::string_view content) {
  try {
    return nlohmann::json::parse(content.begin(), content.end());
  } catch (const nlohmann::json::parse_error& error) {
    // error.byte counts from 1, while line_and_column() wants the number of bytes before the
    // error: 5 becomes 4. A 0 stays 0, as the unsigned subtraction would wrap.
    throw DesignError(file + ": " + line_and_column(content, error.byte == 0 ? 0 : error.byte - 1) +
                      ": not well-formed JSON (" + error.what() + ")");
  } catch (const nlohmann::json::exception& error) {
    // A number too large for a double, for one.
    throw DesignError(file + ": not readable JSON (" + error.what() + ")");
  }
}

}  // namespace player::design
