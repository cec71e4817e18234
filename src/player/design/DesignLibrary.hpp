#pragma once
// The screens' design data, read once at start-up: one JSON document per screen and one asset
// file. A document that cannot be read is a DesignError naming the file and the place. A screen's
// document is read again each time the screen is built (only one screen is built at a time, and
// most are not shown for long): from its file's text where that outlives the library (the
// embedded files), else from a packed copy (MessagePack), a fraction of its parsed size.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/design/Assets.hpp"

namespace player {

class DesignLibrary {
 public:
  // Adds one file by its name: "assets.json" holds the assets, "<screen>.json" a screen.
  void add_file(std::string_view file_name, std::string_view content);
  // Keeps a file to be read by read_later_files(), so that a start can read only the files its
  // first screen needs before that screen is shown. The content is not copied: it must stay
  // valid as long as the library (the embedded files do).
  void add_file_later(std::string_view file_name, std::string_view content);
  // Reads every file kept for later, in the order they were added; a DesignError as add_file.
  void read_later_files();

  [[nodiscard]] bool has_screen(std::string_view name) const;
  // The screen's document; the name in the error when there is none.
  [[nodiscard]] nlohmann::json screen(std::string_view name) const;
  [[nodiscard]] const std::string& file_of(std::string_view screen) const;
  [[nodiscard]] std::vector<std::string> screen_names() const;
  [[nodiscard]] const Assets& assets() const { return assets_; }
  // A sprite that no design file names: a shape that the host draws its own overlays with.
  void add_sprite(std::string name, Sprite sprite) { assets_.add_sprite(std::move(name), std::move(sprite)); }

 private:
  enum class Keep { packed_copy, text };

  void add(std::string_view file_name, std::string_view content, Keep keep);
  void read_assets(const std::string& file, const nlohmann::json& document);

  struct Entry {
    std::string file;
    std::string_view text;                      // the file's own text, when it outlives the library
    std::vector<std::uint8_t> packed_document;  // else the document, packed
  };
  std::map<std::string, Entry, std::less<>> screens_;
  std::vector<std::pair<std::string_view, std::string_view>> later_files_;
  Assets assets_;
};

}  // namespace player
