#include "player/SettingsStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "player/Failure.hpp"
#include "player/Log.hpp"
#include "player/NumberText.hpp"

namespace player {
namespace {

// The file: {"ints": {"key": 3}, "floats": {"key": 0.25}}. Floats are written in their shortest
// exact text, so a value reads back as the same float.
std::string serialise(const std::map<std::string, std::int32_t, std::less<>>& ints,
                      const std::map<std::string, float, std::less<>>& floats) {
  std::string out = "{\n  \"ints\": {";
  const char* separator = "";
  for (const auto& [key, value] : ints) {
    out += separator;
    out += "\n    " + nlohmann::json(key).dump() + ": " + number_text(static_cast<std::int64_t>(value));
    separator = ",";
  }
  out += "\n  },\n  \"floats\": {";
  separator = "";
  for (const auto& [key, value] : floats) {
    out += separator;
    out += "\n    " + nlohmann::json(key).dump() + ": " + number_text(value);
    separator = ",";
  }
  out += "\n  }\n}\n";
  return out;
}

// Halfway from the largest float to the next power of two: a double of smaller magnitude rounds to
// a finite float, and converting a larger one is undefined.
constexpr double float_rounding_limit = 0x1.ffffffp127;

std::string system_error(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

void write_all(int fd, const std::string& bytes, const std::filesystem::path& path) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Failure(system_error("cannot write", path));
    }
    written += static_cast<std::size_t>(n);
  }
}

void sync_directory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, const Log& log) : file_(std::move(file)), log_(log) { load(); }

std::filesystem::path SettingsStore::default_directory(std::string_view app_folder) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / app_folder;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".config" / app_folder;
}

void SettingsStore::clear() {
  ints_.clear();
  floats_.clear();
}

void SettingsStore::set_int(std::string_view key, std::int32_t value) {
  floats_.erase(std::string(key));
  ints_.insert_or_assign(std::string(key), value);
}

void SettingsStore::set_float(std::string_view key, float value) {
  ints_.erase(std::string(key));
  floats_.insert_or_assign(std::string(key), value);
}

std::int32_t SettingsStore::get_int(std::string_view key) const {
  const auto found = ints_.find(key);
  return found == ints_.end() ? 0 : found->second;
}

float SettingsStore::get_float(std::string_view key) const {
  const auto found = floats_.find(key);
  return found == floats_.end() ? 0.0F : found->second;
}

bool SettingsStore::has(std::string_view key) const { return ints_.contains(key) || floats_.contains(key); }

void SettingsStore::load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    if (std::filesystem::exists(file_)) set_aside("it cannot be read");
    return;
  }
  std::stringstream content;
  content << in.rdbuf();
  try {
    const nlohmann::json document = nlohmann::json::parse(content.str());
    const nlohmann::json& ints = document.at("ints");
    const nlohmann::json& floats = document.at("floats");
    if (!ints.is_object() || !floats.is_object()) throw std::runtime_error("\"ints\" or \"floats\" is not an object");
    for (const auto& [key, value] : ints.items()) {
      const bool fits = value.is_number_unsigned()
                            ? std::in_range<std::int32_t>(value.get<std::uint64_t>())
                            : value.is_number_integer() && std::in_range<std::int32_t>(value.get<std::int64_t>());
      if (!fits) throw std::runtime_error("integer \"" + key + "\" is not a 32-bit integer");
      ints_[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    for (const auto& [key, value] : floats.items()) {
      const auto number = value.get<double>();
      if (!(std::fabs(number) < float_rounding_limit)) {
        throw std::runtime_error("float \"" + key + "\" is not a finite float");
      }
      floats_[key] = static_cast<float>(number);
    }
  } catch (const std::exception& damage) {
    clear();
    set_aside(damage.what());
  }
}

void SettingsStore::set_aside(const std::string& why) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path aside = file_;
  aside += ".damaged-" + std::to_string(stamp);
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    log_.error("settings file " + file_.string() + " is damaged (" + why +
               ") and could not be set aside: " + error.message() + "; reading it as empty");
    return;
  }
  log_.error("settings file " + file_.string() + " is damaged (" + why + "); set aside as " + aside.string() +
             " and read as empty");
}

void SettingsStore::save() {
  for (const auto& [key, value] : floats_) {
    // Would be written as text that no reader takes, and the next start would set the file aside.
    if (!std::isfinite(value)) throw Failure("cannot save settings: float \"" + key + "\" is not a finite number");
  }
  const std::string bytes = serialise(ints_, floats_);
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw Failure(system_error("cannot save settings to", temporary));
  try {
    write_all(fd, bytes, temporary);
    if (::fsync(fd) != 0) throw Failure(system_error("cannot flush", temporary));
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    throw Failure(system_error("cannot close", temporary));
  }
  if (std::rename(temporary.c_str(), file_.c_str()) != 0) {
    const std::string reason = system_error("cannot replace", file_);
    ::unlink(temporary.c_str());
    throw Failure(reason);
  }
  sync_directory(file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path());
}

}  // namespace player
