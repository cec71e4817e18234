/*
 * Writes the browser's stored copy back into its in-memory file, then has the page follow that
 * file's replacements.
 */
#include "platform/web/StoredFile.hpp"

#include <fstream>
#include <optional>
#include <system_error>

#include "platform/web/Page.hpp"

namespace web {

StoredFile::StoredFile(std::filesystem::path file, std::string key) : file_(std::move(file)), key_(std::move(key)) {}

void StoredFile::restore() {
  if (const std::optional<std::string> stored = page::storage_read(key_)) {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << *stored;
  }
  // Runs even when nothing was stored, so a first save is kept too.
  page::store_replacements(file_.string(), key_);
}

}  // namespace web
