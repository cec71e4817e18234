#include "player/SettingsStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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
#include "player/FileDescriptor.hpp"
#include "player/Log.hpp"
#include "player/NumberText.hpp"

namespace player {
namespace {

// A negative zero written "-0" would read back as the integer 0, which has no sign.
std::string float_text(float value) { return value == 0.0F && std::signbit(value) ? "-0.0" : number_text(value); }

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
    out += "\n    " + nlohmann::json(key).dump() + ": " + float_text(value);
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

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A file kept from the program by its permissions is not damaged: it is left where it is.
class Unreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail_to_reach(const char* what) {
  if (errno == EACCES || errno == EPERM) throw Unreadable(std::strerror(errno));
  throw std::runtime_error(reason(what));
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

// The whole file, when it is at most `most` bytes long.
std::string read_at_most(int fd, std::size_t most) {
  std::string content;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(reason("it cannot be read"));
    }
    if (n == 0) return content;
    content.append(buffer, static_cast<std::size_t>(n));
    if (content.size() > most) throw std::runtime_error("it is larger than " + std::to_string(most) + " bytes");
  }
}

// A file opened for reading that is a regular file of sane size; anything else throws the reason.
// Nothing but a regular file is opened, so a FIFO or a device in its place cannot stall the start.
int open_regular(const std::filesystem::path& file, std::size_t most) {
  const auto check = [most](const struct stat& info) {
    if (!S_ISREG(info.st_mode)) throw std::runtime_error("it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > most) {
      throw std::runtime_error("it is larger than " + std::to_string(most) + " bytes");
    }
  };
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) fail_to_reach("it cannot be examined");
  check(info);
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail_to_reach("it cannot be opened");
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    throw std::runtime_error(reason("it cannot be examined"));
  }
  try {
    check(info);
  } catch (...) {
    ::close(fd);
    throw;
  }
  return fd;
}

// A file system that cannot rename without replacing (or a C library without the call, as in
// the browser build, where one program alone reaches the files): look first.
int rename_after_looking(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}

// Renames without replacing what is at `to`: fails with EEXIST instead.
int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  return rename_after_looking(from, to);
}

// mkostemp's names: the file's name, ".tmp-" and six letters or digits.
bool temporary_name(std::string_view name, std::string_view file_name) {
  constexpr std::string_view infix = ".tmp-";
  constexpr std::size_t unique = 6;
  if (name.size() != file_name.size() + infix.size() + unique || !name.starts_with(file_name)) return false;
  name.remove_prefix(file_name.size());
  if (!name.starts_with(infix)) return false;
  name.remove_prefix(infix.size());
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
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
  values_.ints.clear();
  values_.floats.clear();
}

void SettingsStore::set_int(std::string_view key, std::int32_t value) {
  values_.floats.erase(std::string(key));
  values_.ints.insert_or_assign(std::string(key), value);
}

void SettingsStore::set_float(std::string_view key, float value) {
  values_.ints.erase(std::string(key));
  values_.floats.insert_or_assign(std::string(key), value);
}

std::int32_t SettingsStore::get_int(std::string_view key) const {
  const auto found = values_.ints.find(key);
  return found == values_.ints.end() ? 0 : found->second;
}

float SettingsStore::get_float(std::string_view key) const {
  const auto found = values_.floats.find(key);
  return found == values_.floats.end() ? 0.0F : found->second;
}

bool SettingsStore::has(std::string_view key) const {
  return values_.ints.contains(key) || values_.floats.contains(key);
}

// A save killed midway leaves its temporary file, whose unique name nothing reuses. Only regular
// files of that name go: a link is never followed, and removing one would not free anything.
void SettingsStore::remove_stale_temporaries() const {
  const std::filesystem::path folder = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
  const std::string own = file_.filename().string();
  std::error_code failed;
  for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    std::error_code ignored;
    if (temporary_name(it->path().filename().string(), own) && it->is_regular_file(ignored) &&
        !it->is_symlink(ignored)) {
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

void SettingsStore::load() {
  remove_stale_temporaries();
  struct stat info {};
  // A missing file, or a missing or plain-file folder on its way, is an empty store.
  if (::lstat(file_.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
  try {
    FileDescriptor file(open_regular(file_, largest_file));
    read(read_at_most(file.get(), largest_file));
  } catch (const Unreadable& why) {
    clear();
    unreadable_ = true;
    log_.error("settings file " + file_.string() + " cannot be read (" + why.what() +
               "); left as it is, and the app runs with defaults and saves nothing over it");
  } catch (const std::exception& damage) {
    clear();
    set_aside(damage.what());
  }
  saved_ = values_;
}

void SettingsStore::read(const std::string& content) {
  const nlohmann::json document = nlohmann::json::parse(content);
  const nlohmann::json& ints = document.at("ints");
  const nlohmann::json& floats = document.at("floats");
  if (!ints.is_object() || !floats.is_object()) throw std::runtime_error("\"ints\" or \"floats\" is not an object");
  const auto left_out = [this](const std::string& key, const nlohmann::json& value, const char* why) {
    log_.error("settings value \"" + key + "\" (" + value.dump() + ") in " + file_.string() + " is " + why +
               "; left out");
  };
  for (const auto& [key, value] : ints.items()) {
    if (!value.is_number_integer()) throw std::runtime_error("integer \"" + key + "\" is not an integer");
    const bool fits = value.is_number_unsigned() ? std::in_range<std::int32_t>(value.get<std::uint64_t>())
                                                 : std::in_range<std::int32_t>(value.get<std::int64_t>());
    if (fits) {
      values_.ints[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
    } else {
      left_out(key, value, "past the range of a 32-bit integer");
    }
  }
  for (const auto& [key, value] : floats.items()) {
    if (!value.is_number()) throw std::runtime_error("float \"" + key + "\" is not a number");
    const auto number = value.get<double>();
    if (std::fabs(number) < float_rounding_limit) {
      values_.floats[key] = static_cast<float>(number);
    } else {
      left_out(key, value, "past the range of a float");
    }
  }
}

void SettingsStore::set_aside(const std::string& why) const {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path aside;
  int renamed = -1;
  // Two damaged starts in one second each keep their own copy.
  for (int copy = 1; copy <= 1000 && renamed != 0; ++copy) {
    std::string name = file_.string() + ".damaged-" + std::to_string(stamp);
    if (copy > 1) {
      name += '-';
      name += std::to_string(copy);
    }
    aside = name;
    renamed = rename_new(file_, aside);
    if (renamed != 0 && errno != EEXIST) break;
  }
  if (renamed != 0) {
    log_.error("settings file " + file_.string() + " cannot be used (" + why +
               ") and could not be set aside: " + std::strerror(errno) + "; reading it as empty");
    return;
  }
  log_.error("settings file " + file_.string() + " cannot be used (" + why + "); set aside as " + aside.string() +
             " and read as empty");
}

void SettingsStore::save() {
  if (unreadable_) return;
  try {
    write();
  } catch (...) {
    values_ = saved_;
    throw;
  }
  saved_ = values_;
}

void SettingsStore::write() const {
  for (const auto& [key, value] : values_.floats) {
    // Would be written as text that no reader takes, and the next start would set the file aside.
    if (!std::isfinite(value)) throw Failure("cannot save settings: float \"" + key + "\" is not a finite number");
  }
  const std::string bytes = serialise(values_.ints, values_.floats);
  // Created new under a name no one else has, so nothing planted at that name is written through.
  std::string name = file_.string() + ".tmp-XXXXXX";
  FileDescriptor temporary_file(::mkostemp(name.data(), O_CLOEXEC));
  const std::filesystem::path temporary = name;
  if (temporary_file.get() < 0) throw Failure(system_error("cannot save settings next to", file_));
  try {
    write_all(temporary_file.get(), bytes, temporary);
    if (::fsync(temporary_file.get()) != 0) throw Failure(system_error("cannot flush", temporary));
    if (!temporary_file.close()) throw Failure(system_error("cannot close", temporary));
    if (std::rename(temporary.c_str(), file_.c_str()) != 0) throw Failure(system_error("cannot replace", file_));
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  sync_directory(file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path());
}

}  // namespace player
