#pragma once
// One widget's entry in an object's design data (the object's "image": {...}), as the widget
// reads it: its values, each failing as a DesignError that names the file and the entry's place,
// and the assets that its names refer to.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "player/Math.hpp"
#include "player/design/DesignJson.hpp"

namespace player {

class Assets;

class DesignEntry {
 public:
  DesignEntry(const nlohmann::json& node, const std::string& file, std::string where, const Assets& assets)
      : node_(node), file_(file), where_(std::move(where)), assets_(assets) {}

  [[nodiscard]] bool has(std::string_view key) const { return node_.contains(key); }
  // Refuses a key that is not among `keys`.
  void only_keys(std::initializer_list<std::string_view> keys) const;
  [[nodiscard]] std::string string(std::string_view key) const;
  [[nodiscard]] float number(std::string_view key) const;
  [[nodiscard]] bool boolean(std::string_view key) const;
  [[nodiscard]] Color color(std::string_view key) const;
  // A name that `from` turns into a value; one that it does not know fails as
  // `unknown <what> "<name>"`.
  template <class T>
  [[nodiscard]] T choice(std::string_view key, std::optional<T> (*from)(std::string_view),
                         std::string_view what) const {
    const std::string name = string(key);
    const std::optional<T> value = from(name);
    if (!value) fail("unknown " + std::string(what) + " \"" + name + "\"");
    return *value;
  }

  [[noreturn]] void fail(const std::string& what) const { design::fail(file_, where_, what); }
  [[nodiscard]] const nlohmann::json& value(std::string_view key) const { return node_[key]; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const std::string& where() const { return where_; }
  [[nodiscard]] const Assets& assets() const { return assets_; }

 private:
  const nlohmann::json& node_;
  const std::string& file_;
  std::string where_;
  const Assets& assets_;
};

}  // namespace player
