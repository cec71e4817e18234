/*
 * Creates a uniquely named directory and deletes it when destroyed.
 */
#include "support/ScratchDirectory.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace support {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "genesis-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so the string must be mutable.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code remove_all reports failure without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace support
