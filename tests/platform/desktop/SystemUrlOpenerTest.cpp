// The desktop's address opener, with a stand-in for xdg-open that writes down what it was given:
// a web address reaches it as its one argument, untouched; a store address is dropped with a log
// line; a missing opener, one that fails, and an address of another kind are told apart.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/desktop/SystemUrlOpener.hpp"
#include "player/Failure.hpp"
#include "support/LogRecorder.hpp"
#include "support/ScratchDirectory.hpp"

namespace desktop {
namespace {

class SystemUrlOpenerTest : public testing::Test {
 protected:
  // An opener that writes its argument count and each argument, one a line, then exits so.
  std::filesystem::path stand_in(int exit_code) {
    const std::filesystem::path program = scratch_.path() / "opener";
    std::ofstream(program) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                           << (scratch_.path() / "given").string() << "'\nexit " << exit_code << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
  }

  // Waits for the stand-in to end and be reaped.
  void settle(SystemUrlOpener& opener) {
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
      opener.collect();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(opener.running(), 0U) << "the opener did not end";
  }

  std::string given() {
    std::ifstream in(scratch_.path() / "given");
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  support::ScratchDirectory scratch_;
  support::LogRecorder log_;
};

TEST_F(SystemUrlOpenerTest, HandsAWebAddressOverAsItsOneArgumentUntouched) {
  SystemUrlOpener opener(log_.sink(), stand_in(0).string());
  const std::string address = "https://store.example.org/x?id=a;b&c=$(touch z)`id`'\"|>y";
  opener.open(address);
  settle(opener);
  EXPECT_EQ(given(), "1\n" + address + "\n");
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "z"));
}

TEST_F(SystemUrlOpenerTest, DropsAStoreAddressWithALogLineAndStartsNothing) {
  SystemUrlOpener opener(log_.sink(), stand_in(0).string());
  opener.open("market://details?id=org.example.genesis");
  EXPECT_EQ(opener.running(), 0U);
  EXPECT_EQ(log_.info_since(0),
            std::vector<std::string>{"no store app on this desktop opens market://details?id=org.example.genesis; "
                                     "the address is dropped"});
}

TEST_F(SystemUrlOpenerTest, AnOpenerThatFailsIsLoggedWhenItEnds) {
  SystemUrlOpener opener(log_.sink(), stand_in(3).string());
  opener.open("https://store.example.org/");
  settle(opener);
  ASSERT_EQ(log_.errors().size(), 1U);
  EXPECT_NE(log_.errors()[0].find("could not open https://store.example.org/ (exit code 3)"), std::string::npos);
}

TEST_F(SystemUrlOpenerTest, FailsAtOnceWithoutAnOpenerOrForAnAddressOfAnotherKind) {
  SystemUrlOpener missing(log_.sink(), (scratch_.path() / "no-such-opener").string());
  EXPECT_THROW(missing.open("https://store.example.org/"), player::Failure);
  SystemUrlOpener opener(log_.sink(), stand_in(0).string());
  EXPECT_THROW(opener.open("file:///etc/passwd"), player::Failure);
  EXPECT_EQ(opener.running(), 0U);
}

}  // namespace
}  // namespace desktop
