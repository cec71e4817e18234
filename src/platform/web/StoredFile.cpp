#include "platform/web/StoredFile.hpp"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/web/Page.hpp"

namespace web {
namespace {

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

StoredFile::StoredFile(std::filesystem::path file, std::string key) : file_(std::move(file)), key_(std::move(key)) {}

void StoredFile::restore() {
  const std::optional<std::string> stored = page::storage_read(key_);
  if (stored) {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << *stored;
  }
  kept_ = stamp();
}

void StoredFile::keep_if_changed() {
  if (!set_aside_kept_) keep_set_aside_copies();
  const std::optional<Stamp> now = stamp();
  if (!now || now == kept_) return;
  const std::optional<std::string> content = read_file(file_);
  if (!content) return;
  // A refused write is not tried again each frame: the next save changes the file again.
  kept_ = now;
  page::storage_write(key_, *content);
}

std::optional<StoredFile::Stamp> StoredFile::stamp() const {
  struct stat status {};
  if (::stat(file_.c_str(), &status) != 0) return std::nullopt;
  return Stamp{status.st_size, status.st_mtim};
}

void StoredFile::keep_set_aside_copies() {
  set_aside_kept_ = true;
  std::error_code failed;
  const std::string prefix = file_.filename().string() + ".damaged-";
  for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), failed)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    if (const std::optional<std::string> content = read_file(entry.path())) {
      page::storage_write(key_ + "." + name.substr(file_.filename().string().size() + 1), *content);
    }
  }
}

}  // namespace web
