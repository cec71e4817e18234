#pragma once
// The persistent key-value store: integer and float keys in memory, saved to one file. A save
// replaces the file atomically (a temporary file of its own, created new, flushed, renamed over
// the old one), so a crash during a save leaves either the old file or the new one; a save that
// fails leaves the store in memory as the file holds it. A start removes the temporary files
// that saves killed midway left. A missing file is an empty store. A file that cannot be used
// (damaged, not a regular file, past the size cap) is set aside next to it under a name of its
// own, logged, and read as empty; a file that the permissions keep from the program is left as
// it is, logged, read as empty and never saved over; a number that no key of the store can hold
// is left out alone, and logged.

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
  // Throws Failure when the file cannot be written; the old file then stays whole, and the store
  // in memory goes back to what it holds. Does nothing when the file could not be read.
  void save();

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  // The app's data directory when none is given: its folder under $XDG_CONFIG_HOME, else
  // under ~/.config.
  static std::filesystem::path default_directory(std::string_view app_folder);
  static constexpr std::string_view file_name = "settings.json";
  // Far above anything the store writes; a larger file is not read.
  static constexpr std::size_t largest_file = 64 * 1024;

 private:
  struct Values {
    std::map<std::string, std::int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
  };

  void remove_stale_temporaries() const;
  void load();
  void read(const std::string& content);
  void write() const;
  void set_aside(const std::string& why) const;

  std::filesystem::path file_;
  const Log& log_;
  Values values_;
  Values saved_;  // what the file holds
  bool unreadable_ = false;
};

}  // namespace player
