#include "platform/desktop/ProgramPages.hpp"

#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>

namespace desktop {

#if defined(__linux__)
namespace {

struct Range {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
};

// A program has a handful of loaded segments; more than this are left resident.
constexpr std::size_t most_segments = 8;

struct Segments {
  std::array<Range, most_segments> ranges{};
  std::size_t count = 0;
};

// Where the next loaded segment starts, rounded down to its page: a page that two segments share
// is mapped with the later one's permissions.
std::uintptr_t next_segment_page(const dl_phdr_info& info, const ElfW(Phdr) & segment, std::uintptr_t page) {
  std::uintptr_t next = UINTPTR_MAX;
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& other = info.dlpi_phdr[i];
    if (other.p_type == PT_LOAD && other.p_vaddr > segment.p_vaddr && other.p_vaddr < next) next = other.p_vaddr;
  }
  return next == UINTPTR_MAX ? next : (info.dlpi_addr + next) & ~(page - 1);
}

// Only segments loaded without write permission: the relocated ones (RELRO) are loaded writable
// and made read-only later, and their pages differ from the file's, so they are never among them.
// A segment's last page is its own up to where the next one starts.
int find_program_segments(dl_phdr_info* info, std::size_t /*size*/, void* data) {
  auto& found = *static_cast<Segments*>(data);
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  for (int i = 0; i < info->dlpi_phnum && found.count < most_segments; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
    const std::uintptr_t start = (info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
    const std::uintptr_t end = std::min((info->dlpi_addr + segment.p_vaddr + segment.p_filesz + page - 1) & ~(page - 1),
                                        next_segment_page(*info, segment, page));
    if (end > start) found.ranges[found.count++] = Range{start, end};
  }
  return 1;  // the program itself comes first; the shared libraries are not ours to trim
}

}  // namespace

// The segments are all found before any is let go: the program headers lie in the first of them,
// and reading them after it is gone would bring its pages straight back.
unsigned long ProgramPages::let_go_of_read_only() {
  Segments segments;
  ::dl_iterate_phdr(find_program_segments, &segments);
  unsigned long released = 0;
  for (std::size_t i = 0; i < segments.count; ++i) {
    const Range& range = segments.ranges[i];
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the segment's address, as the loader gives it
    if (::madvise(reinterpret_cast<void*>(range.start), range.end - range.start, MADV_DONTNEED) == 0) {
      released += range.end - range.start;
    }
  }
  return released;
}
#else
unsigned long ProgramPages::let_go_of_read_only() { return 0; }
#endif

}  // namespace desktop
