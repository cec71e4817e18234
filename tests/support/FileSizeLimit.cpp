#include "support/FileSizeLimit.hpp"

#include <csignal>

namespace support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &old_);
  // A write past the limit fails with EFBIG instead of ending the process.
  old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limited{bytes, old_.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, old_handler_);
}

}  // namespace support
