/*
 * Sets a text through SdlClipboard and reads it back, starting from an empty clipboard and using
 * characters outside ASCII.
 */
#include <gtest/gtest.h>

#include "DummyVideo.hpp"
#include "platform/desktop/SdlClipboard.hpp"

namespace desktop {
namespace {

class SdlClipboardTest : public DummyVideo {};

TEST_F(SdlClipboardTest, CarriesUtf8TextBothWays) {
  SdlClipboard clipboard;
  EXPECT_EQ(clipboard.text(), "");
  ASSERT_TRUE(clipboard.set_text("Gênesis 1:1 — No princípio"));
  EXPECT_EQ(clipboard.text(), "Gênesis 1:1 — No princípio");
}

}  // namespace
}  // namespace desktop
