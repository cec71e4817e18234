#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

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

}  // namespace
}  // namespace desktop
