#include "platform/desktop/ProgramPages.hpp"

#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace desktop {

#if defined(__linux__)
namespace {

struct Released {
  unsigned long bytes = 0;
};

// Only segments loaded without write permission: the relocated ones (RELRO) are loaded writable
// and made read-only later, and their pages differ from the file's, so they are never among them.
int let_go_of_program_segments(dl_phdr_info* info, std::size_t /*size*/, void* data) {
  auto& released = *static_cast<Released*>(data);
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
    const std::uintptr_t start = (info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
    const std::uintptr_t end = (info->dlpi_addr + segment.p_vaddr + segment.p_filesz) & ~(page - 1);
    if (end <= start) continue;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the segment's address, as the loader gives it
    if (::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) released.bytes += end - start;
  }
  return 1;  // the program itself comes first; the shared libraries are not ours to trim
}

}  // namespace

unsigned long ProgramPages::let_go_of_read_only() {
  Released released;
  ::dl_iterate_phdr(let_go_of_program_segments, &released);
  return released.bytes;
}
#else
unsigned long ProgramPages::let_go_of_read_only() { return 0; }
#endif

}  // namespace desktop
