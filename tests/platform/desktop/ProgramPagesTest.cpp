#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/ProgramPages.hpp"

namespace desktop {
namespace {

struct Shape {
  virtual ~Shape() = default;
  [[nodiscard]] virtual int sides() const = 0;
};

struct Triangle : Shape {
  [[nodiscard]] int sides() const override { return 3; }
};

constexpr const char* words[] = {"No", "princípio", "criou", "Deus"};

// The resident kibibytes of this test program's own mappings, from the kernel's account of them.
long resident_program_kib() {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  long kib = 0;
  bool ours = false;
  while (std::getline(smaps, line)) {
    const std::string first = line.substr(0, line.find(' '));
    if (first.find('-') != std::string::npos) {
      ours = line.find("genesis_desktop_tests") != std::string::npos;
    } else if (ours && first == "Rss:") {
      kib += std::stol(line.substr(first.size()));
    }
  }
  return kib;
}

// Where the loader put the test program's first loaded segment, which starts with its ELF header.
std::uintptr_t program_start() {
  std::uintptr_t address = 0;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
          *static_cast<std::uintptr_t*>(data) = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
          break;
        }
        return 1;
      },
      &address);
  return address;
}

// The last byte of each of the test program's segments loaded read-only whose last page no other
// segment shares.
std::vector<std::uintptr_t> read_only_segment_ends() {
  std::vector<std::uintptr_t> ends;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          const std::uintptr_t last = segment.p_vaddr + segment.p_filesz - 1;
          bool shared = false;
          for (int j = 0; j < info->dlpi_phnum; ++j) {
            const ElfW(Phdr)& other = info->dlpi_phdr[j];
            shared |= j != i && other.p_type == PT_LOAD && other.p_vaddr / page == last / page;
          }
          if (!shared) static_cast<std::vector<std::uintptr_t>*>(data)->push_back(info->dlpi_addr + last);
        }
        return 1;
      },
      &ends);
  return ends;
}

// Whether the page at the address is mapped into this process now (the kernel's page map).
bool mapped(std::uintptr_t address, int pagemap) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  std::uint64_t entry = 0;
  const auto offset = static_cast<off_t>(address / page * sizeof entry);
  return ::pread(pagemap, &entry, sizeof entry, offset) == sizeof entry && (entry >> 63U) != 0;
}

TEST(ProgramPagesTest, CodeConstantsVirtualCallsAndThrowsWorkAfterThePagesAreLetGo) {
  const long before = resident_program_kib();
  EXPECT_GT(ProgramPages::let_go_of_read_only(), 0U);
  EXPECT_LT(resident_program_kib(), before);

  // Relocated data (vtables, tables of pointers) must have been left as it was.
  const std::unique_ptr<Shape> shape = std::make_unique<Triangle>();
  EXPECT_EQ(shape->sides(), 3);
  EXPECT_EQ(std::string(words[1]), "princípio");
  EXPECT_THROW(throw std::runtime_error("unwound through the file's tables"), std::runtime_error);
}

TEST(ProgramPagesTest, TheProgramHeadersAreNotReadBackWhileThePagesAreLetGo) {
  const std::uintptr_t start = program_start();
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(pagemap, 0);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the segment's address, as the loader gives it
  ASSERT_EQ(std::memcmp(reinterpret_cast<const void*>(start), ELFMAG, SELFMAG), 0);
  ASSERT_TRUE(mapped(start, pagemap));

  ProgramPages::let_go_of_read_only();
  EXPECT_FALSE(mapped(start, pagemap));
  ::close(pagemap);
}

// The part of a segment's last page past its end in the file is the segment's own too.
TEST(ProgramPagesTest, EachReadOnlySegmentsLastPageIsLetGo) {
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(pagemap, 0);
  const std::vector<std::uintptr_t> ends = read_only_segment_ends();
  ASSERT_FALSE(ends.empty());
  for (const std::uintptr_t end : ends) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the segment's address, as the loader gives it
    [[maybe_unused]] const auto byte = *reinterpret_cast<const volatile unsigned char*>(end);
    ASSERT_TRUE(mapped(end, pagemap));
  }
  ProgramPages::let_go_of_read_only();
  for (const std::uintptr_t end : ends) EXPECT_FALSE(mapped(end, pagemap)) << std::hex << end;
  ::close(pagemap);
}

}  // namespace
}  // namespace desktop
