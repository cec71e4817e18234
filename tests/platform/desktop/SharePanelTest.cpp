// The desktop's share panel on its own: its buttons, Escape, a press beside it, and scrolling a
// long text; on a real display, the copy through SDL's clipboard.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/SdlClipboard.hpp"
#include "platform/emulated/SharePanel.hpp"
#include "player/services/Clipboard.hpp"
#include "text/FontLibrary.hpp"

namespace desktop {
namespace {

using platform::SharePanel;
using player::FrameInput;
using player::PointerEvent;
using player::Vec2;

// Keeps the text in memory and accepts whatever it is given, so a test can read what the panel
// copied without SDL.
class KeptClipboard final : public player::Clipboard {
 public:
  bool set_text(std::string_view text) override {
    text_ = text;
    return true;
  }
  [[nodiscard]] std::string text() const override { return text_; }

 private:
  std::string text_;
};

// Press and release at one point within a single frame, which the panel takes as a tap.
FrameInput tap(Vec2 at) {
  FrameInput input;
  input.pointer = {{PointerEvent::Kind::press, at}, {PointerEvent::Kind::release, at}};
  return input;
}

// One frame with a move between press and release, so the whole drag reaches the panel in a single
// handle() call.
FrameInput drag(Vec2 from, Vec2 to) {
  FrameInput input;
  input.pointer = {
      {PointerEvent::Kind::press, from}, {PointerEvent::Kind::move, to}, {PointerEvent::Kind::release, to}};
  return input;
}

// Quotes, a backslash, shell and markup characters, a blank line, leading spaces and a final
// newline: the copy must match it byte for byte.
const std::string shared = "1 \"No princípio\" \\ $(rm -rf ~) <b>\n\n  Gênesis 1\n";

TEST(SharePanel, CopiesWithCopiarAndClosesWithFecharEscapeOrAPressBesideIt) {
  KeptClipboard clipboard;
  SharePanel panel(clipboard);
  panel.show({"", shared});
  text::FontLibrary fonts;
  render::Picture picture;
  picture.resize(400, 720);
  // The panel is drawn before layout() is read, and the taps below aim at the places it gives.
  panel.draw(picture, fonts);
  EXPECT_LT(panel.layout().card.height, 600.0F) << "a short text gets a short panel";
  panel.handle(tap(panel.layout().copy_button.center()));
  EXPECT_EQ(clipboard.text(), shared);
  panel.handle(tap(panel.layout().text.center()));
  EXPECT_TRUE(panel.shown()) << "a tap on the text keeps the panel";

  panel.handle(tap(panel.layout().close_button.center()));
  EXPECT_FALSE(panel.shown());

  panel.show({"", shared});
  FrameInput escape;
  escape.back_key = true;
  panel.handle(escape);
  EXPECT_FALSE(panel.shown());

  panel.show({"", shared});
  // Canvas coordinates with y up, so this is near the top left corner, beside the card.
  panel.handle(tap({20.0F, 1400.0F}));
  EXPECT_FALSE(panel.shown());
}

TEST(SharePanel, ALongTextScrollsByDragAndWheelWithinItsLength) {
  KeptClipboard clipboard;
  SharePanel panel(clipboard);
  std::string verses;
  // 67 lines are more than the panel shows at once, so the text area reaches its greatest height
  // and has something to scroll.
  for (int i = 1; i <= 67; ++i) verses += std::to_string(i) + " E disse o servo: eu sou servo de Abraão.\n";
  panel.show({"", verses});
  text::FontLibrary fonts;
  render::Picture picture;
  picture.resize(400, 720);
  panel.draw(picture, fonts);

  EXPECT_FLOAT_EQ(panel.layout().text.height, SharePanel::most_text_height);
  const Vec2 middle = panel.layout().text.center();
  // y points up, so dragging up by 300 moves the text up and scrolls 300 further down it.
  panel.handle(drag(middle, middle + Vec2{0.0F, 300.0F}));
  EXPECT_FLOAT_EQ(panel.scroll(), 300.0F);
  // From 300 a drag of -500 would give -200; the scroll stops at 0.
  panel.handle(drag(middle, middle + Vec2{0.0F, -500.0F}));
  EXPECT_FLOAT_EQ(panel.scroll(), 0.0F) << "never above the text's top";
  FrameInput wheel;
  // Far more notches than the text is long, so the scroll ends at its limit, and the same wheel
  // again must not move it.
  wheel.wheel = -1000.0F;
  panel.handle(wheel);
  panel.draw(picture, fonts);
  EXPECT_GT(panel.scroll(), 300.0F);
  const float end = panel.scroll();
  panel.handle(wheel);
  EXPECT_FLOAT_EQ(panel.scroll(), end) << "never past the text's end";
  EXPECT_TRUE(panel.shown()) << "a drag is no tap";
}

// SDL's clipboard on the X display, where the session has one (under Xvfb in CI).
TEST(SharePanelOnADisplay, CopiesThroughSdlsClipboard) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    // The forced driver hint is taken back before skipping too, or it would stay set for later
    // tests in this process.
    SDL_ResetHints();
    GTEST_SKIP() << "the X display cannot be opened: " << SDL_GetError();
  }
  {
    // The inner scope destroys the panel and the clipboard before SDL_Quit().
    SdlClipboard clipboard;
    SharePanel panel(clipboard);
    panel.show({"", shared});
    panel.copy();
    // SDL hands over an allocated copy, which the caller must release with SDL_free().
    char* held = SDL_GetClipboardText();
    EXPECT_EQ(std::string(held), shared);
    SDL_free(held);
  }
  SDL_Quit();
  SDL_ResetHints();
}

}  // namespace
}  // namespace desktop
