#pragma once
// Keeps one file of the program's in-memory file system in the browser's persistent storage: the
// stored copy is put back into the file before anything reads it, and after each frame a file that
// changed is stored again, whole (the page switches to a new value only once it is written). A
// copy that the program set aside as damaged (a file beside it, named after it) is stored too,
// under a key of its own, so that nothing stored is lost. Storage the browser refuses leaves the
// program running on the in-memory file alone; the page says so once on the console.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace web {

class StoredFile {
 public:
  StoredFile(std::filesystem::path file, std::string key);

  void restore();
  void keep_if_changed();

 private:
  struct Stamp {
    off_t size = 0;
    std::timespec modified{};
    bool operator==(const Stamp& other) const {
      return size == other.size && modified.tv_sec == other.modified.tv_sec &&
             modified.tv_nsec == other.modified.tv_nsec;
    }
  };
  [[nodiscard]] std::optional<Stamp> stamp() const;
  void keep_set_aside_copies();

  std::filesystem::path file_;
  std::string key_;
  std::optional<Stamp> kept_;
  bool set_aside_kept_ = false;
};

}  // namespace web
