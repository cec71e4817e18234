#pragma once
// Keeps one file of the program's in-memory file system in the browser's persistent storage. The
// stored copy is put back into the file before anything reads it; from then on every time the
// file is replaced whole (the settings store writes a temporary file and renames it over the old
// one), the new content is stored, and the page switches to it only once it is written. A copy
// that the program sets aside as damaged (renamed to a name beside it) moves to a key of its own,
// once: its own key is emptied, so the next load is clean, and a copy too large for the storage
// is dropped with one line. Storage the browser refuses leaves the program running
// on the in-memory file alone; the page says so once on the console.

#include <filesystem>
#include <string>

namespace web {

class StoredFile {
 public:
  StoredFile(std::filesystem::path file, std::string key);

  // Puts the stored copy into the file and starts following its replacements.
  void restore();

 private:
  std::filesystem::path file_;
  std::string key_;
};

}  // namespace web
