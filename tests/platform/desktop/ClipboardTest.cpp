/*
 * Puts accented text and a dash on the desktop clipboard over SDL's dummy driver and reads it
 * back, starting from an empty clipboard.
 */
#include <gtest/gtest.h>

#include "DummyVideo.hpp"
#include "platform/desktop/Clipboard.hpp"

namespace desktop {
namespace {

class ClipboardTest : public DummyVideo {};

TEST_F(ClipboardTest, CarriesUtf8TextBothWays) {
  const Clipboard clipboard;
  EXPECT_EQ(clipboard.text(), "");
  ASSERT_TRUE(clipboard.set_text("Gênesis 1:1 — No princípio"));
  EXPECT_EQ(clipboard.text(), "Gênesis 1:1 — No princípio");
}

}  // namespace
}  // namespace desktop
