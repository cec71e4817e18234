#pragma once
// The persistent key-value store: integer and float keys in memory, saved to one file. A save
// replaces the file atomically (a temporary file, flushed, renamed over the old one), so a crash
// during a save leaves either the old file or the new one. A missing file is an empty store; a
// damaged one is set aside next to it, logged, and read as empty.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace player {

class Log;

class SettingsStore {
 public:
  SettingsStore(std::filesystem::path file, const Log& log);

  void clear();
  void set_int(std::string_view key, std::int32_t value);
  void set_float(std::string_view key, float value);
  // 0 and 0.0 for an absent key.
  [[nodiscard]] std::int32_t get_int(std::string_view key) const;
  [[nodiscard]] float get_float(std::string_view key) const;
  [[nodiscard]] bool has(std::string_view key) const;
  // Throws Failure when the file cannot be written; the old file then stays whole.
  void save();

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  // The app's data directory when none is given: its folder under $XDG_CONFIG_HOME, else
  // under ~/.config.
  static std::filesystem::path default_directory(std::string_view app_folder);
  static constexpr std::string_view file_name = "settings.json";

 private:
  void load();
  void set_aside(const std::string& why);

  std::filesystem::path file_;
  const Log& log_;
  std::map<std::string, std::int32_t, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace player
