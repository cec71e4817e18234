/*
 * Replaces a file's content by way of a temporary file beside it, and clears away temporaries that
 * were left behind. A write first looks at what the path leads to: a missing or regular file goes
 * through create_beside, a flush and a rename, while anything else is opened and written directly.
 * Cleanup depends on temporary_of matching the names that create_beside makes, so the two must
 * change together.
 */
#include "player/WholeFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "player/FileDescriptor.hpp"

namespace player {
namespace {

[[noreturn]] void fail() { throw std::system_error(errno, std::generic_category()); }

// A write may take only part of the bytes, so the view shrinks by what was taken until it is
// empty.
void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void write_in_place(const std::filesystem::path& path, std::string_view bytes) {
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) fail();
  write_all(file.get(), bytes);
  // Closed explicitly so that an error reported only at close still reaches the caller.
  if (!file.close()) fail();
}

constexpr std::string_view temporary_infix = ".tmp-";

// The names create_beside gives: the file's name, the infix and a number.
bool temporary_of(std::string_view name, std::string_view file_name) {
  // For "a.txt", the name "a.txt.tmp-42" is cut to ".tmp-42" and then to "42", which is all
  // digits.
  if (!name.starts_with(file_name)) return false;
  name.remove_prefix(file_name.size());
  if (!name.starts_with(temporary_infix)) return false;
  name.remove_prefix(temporary_infix.size());
  // all_of holds for an empty range, so a name that ends at the infix needs its own test.
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Created new (O_EXCL) under a name no one else has, so nothing planted there is written through.
int create_beside(const std::filesystem::path& target, std::filesystem::path& name) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target;
    name += std::string(temporary_infix) + std::to_string(random() % 1000000000U);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    // Only a name already taken is worth another try; after 100 of them errno still says EEXIST.
    if (errno != EEXIST) fail();
  }
  fail();
}

void replace(const std::filesystem::path& target, std::string_view bytes, const struct stat* old) {
  std::filesystem::path temporary;
  FileDescriptor file(create_beside(target, temporary));
  try {
    // fchmod is not subject to the umask, so the old permission bits carry over exactly.
    if (old != nullptr && ::fchmod(file.get(), old->st_mode & 07777) != 0) fail();
    write_all(file.get(), bytes);
    // Flushed before the rename, or a crash could leave the target's name on a file whose bytes
    // never reached the disk.
    if (::fsync(file.get()) != 0) fail();
    if (!file.close()) fail();
    if (std::rename(temporary.c_str(), target.c_str()) != 0) fail();
  } catch (...) {
    ::unlink(temporary.c_str());
    // The exception already carries its error code, so the unlink cannot alter the reason.
    throw;
  }
}

}  // namespace

void WholeFile::write(const std::filesystem::path& path, std::string_view bytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // Nothing there is made new; a link that leads nowhere is refused, as opening it would be.
    if (errno != ENOENT || ::lstat(path.c_str(), &info) == 0) fail();
    replace(path, bytes, nullptr);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    write_in_place(path, bytes);
    return;
  }
  // Links are resolved first because rename would otherwise replace the link itself.
  replace(std::filesystem::canonical(path), bytes, &info);
}

void WholeFile::remove_leftovers(const std::filesystem::path& path) {
  std::error_code failed;
  // Finds the folder that write would have used, and works even when the file itself does not
  // exist.
  std::filesystem::path target = std::filesystem::weakly_canonical(path, failed);
  if (failed) target = path;
  const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  const std::string own = target.filename().string();
  for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    std::error_code ignored;
    // is_regular_file follows links, so a link to a regular file has to be ruled out separately.
    if (temporary_of(it->path().filename().string(), own) && it->is_regular_file(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

}  // namespace player
