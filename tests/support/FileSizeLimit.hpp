#pragma once
// For as long as it lives, every file of the process may grow to a given size only: a write past
// that fails as on a full disk, and no privilege lets the process past it.

#include <sys/resource.h>

namespace support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

}  // namespace support
