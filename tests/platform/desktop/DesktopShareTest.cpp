// A share request in the desktop runner: the host's share sheet comes up over the app's picture
// and takes the input while it is up, so a press meant for the sheet never reaches the app's
// button, and Escape closes the sheet without being the app's back key.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/common/PlainTextShare.hpp"
#include "host/Host.hpp"
#include "platform/desktop/DesktopRunner.hpp"
#include "platform/desktop/SdlClipboard.hpp"
#include "player/Controller.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"

namespace desktop {
namespace {

// Counts the clicks of the button it sits on.
class Counter final : public player::Controller {
 public:
  // Static because the host creates the controller and the test has no pointer to it; SetUp sets
  // it back to zero for each test.
  static inline int clicks = 0;
  void on_create() override {
    listen(object().get<player::Button>(), [] { ++clicks; });
  }
};

SDL_Event mouse_button(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.button = {type, 0, 1, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, x, y};
  return event;
}

SDL_Event escape() {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  event.key.keysym.sym = SDLK_ESCAPE;
  return event;
}

class DesktopShare : public testing::Test {
 protected:
  void SetUp() override {
    // Override priority beats an SDL_VIDEODRIVER in the environment, so the test also runs on the
    // dummy driver in a desktop session.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    runner_.emplace(errors_);
    ASSERT_TRUE(runner_->has_window()) << errors_.str();
    host::Host::Setup setup = support::setup(
        support::scene_app(
            R"({"name": "Background", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                               "image": {"color": "#B2B155"}, "button": {}, "controllers": [{"class": "Counter"}]})"),
        data_);
    // The host takes its services from the runner, so the runner has to be built first.
    setup.services = runner_->services();
    host_ = std::make_unique<host::Host>(std::move(setup));
    DesktopRunner::add_share_sheet(*host_);
    // Registered before start(), which creates the scene's controllers and looks up "Counter" by
    // its name.
    host_->controllers().add<Counter>("Counter");
    host_->start();
    Counter::clicks = 0;
    SDL_Event created;
    // The runner's window is found through the window event its creation queued. Peeking leaves
    // that event in the queue for the runner, and asking for one at most means that further events
    // do not matter.
    ASSERT_EQ(SDL_PeepEvents(&created, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1);
    SDL_Window* window = SDL_GetWindowFromID(created.window.windowID);
    ASSERT_NE(window, nullptr);
    // The surface belongs to the window and is not freed here.
    surface_ = SDL_GetWindowSurface(window);
  }
  void TearDown() override {
    // The host goes first because it uses services from the runner, then the runner with its
    // window, and SDL last.
    host_.reset();
    runner_.reset();
    SDL_Quit();
    SDL_ResetHints();
  }

  void step(std::initializer_list<SDL_Event> events) {
    // Each event is copied because SDL_PushEvent takes a pointer to a non-const event and the
    // list's elements are const.
    for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    ASSERT_TRUE(runner_->step(*host_));
  }
  // Press and release go in separate steps, so the app gets them in two frames, as from a real
  // click.
  void click_centre() {
    step({mouse_button(SDL_MOUSEBUTTONDOWN, surface_->w / 2, surface_->h / 2)});
    step({mouse_button(SDL_MOUSEBUTTONUP, surface_->w / 2, surface_->h / 2)});
  }
  [[nodiscard]] std::array<Uint8, 3> colour(int x, int y) const {
    // The pitch is a row's length in bytes, padding included, so rows are counted with it and not
    // with the width.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = 0;
    // Copies only the bytes of one pixel, with no need for the address to be aligned; SDL_GetRGB
    // then decodes them by the surface's own format.
    SDL_memcpy(&pixel, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
    std::array<Uint8, 3> rgb{};
    SDL_GetRGB(pixel, surface_->format, &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
  }

  support::ScratchDirectory data_;
  std::ostringstream errors_;
  std::optional<DesktopRunner> runner_;
  std::unique_ptr<host::Host> host_;
  SDL_Surface* surface_ = nullptr;
};

// The scene's background colour, #B2B155, as it should come back from the window when nothing lies
// over it.
constexpr std::array<Uint8, 3> screen{0xB2, 0xB1, 0x55};
constexpr std::array<Uint8, 3> white{0xFF, 0xFF, 0xFF};

TEST_F(DesktopShare, TheSheetComesUpOverTheAppAndTakesItsInputUntilEscapeClosesIt) {
  // A first frame without input draws the app alone, to compare with the pictures under the sheet.
  step({});
  EXPECT_EQ(colour(surface_->w / 2, surface_->h / 2), screen);
  common::share_plain_text(host_->player().services().bridge(), "Gênesis 1\n");
  ASSERT_TRUE(host_->share_sheet().shown());
  EXPECT_EQ(host_->share_sheet().text(), "Gênesis 1\n");

  click_centre();
  EXPECT_EQ(Counter::clicks, 0) << "the sheet took the click";
  EXPECT_EQ(colour(surface_->w / 2, surface_->h / 2), white) << "the sheet's card is drawn";
  // A pixel near the corner lies outside the card, so it shows the dimming and not the card's
  // white.
  EXPECT_NE(colour(2, 2), screen) << "the app is dimmed behind the sheet";

  step({escape()});
  EXPECT_FALSE(host_->share_sheet().shown());
  EXPECT_FALSE(host_->player().back_key_down()) << "Escape went to the sheet only";
  EXPECT_EQ(colour(2, 2), screen) << "the app is shown again as it is";

  // The same click as before now reaches the button, so closing the sheet gave the input back.
  click_centre();
  EXPECT_EQ(Counter::clicks, 1);
}

// The sheet's Copiar through SDL's clipboard on the X display, where the session has one (under
// Xvfb in CI).
TEST(DesktopShareOnADisplay, CopiesThroughSdlsClipboard) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    // This test has no fixture to tidy up after it, so the hint is reset before the skip leaves
    // the function.
    SDL_ResetHints();
    GTEST_SKIP() << "the X display cannot be opened: " << SDL_GetError();
  }
  {
    // Quotes, a backslash, shell and markup characters, blank lines and accents all have to arrive
    // unchanged.
    const std::string shared = "1 \"No princípio\" \\ $(rm -rf ~) <b>\n\n  Gênesis 1\n";
    support::ScratchDirectory data;
    host::Host::Setup setup = support::setup(support::scene_app(R"({"name": "Background"})"), data);
    setup.services.clipboard = std::make_unique<SdlClipboard>();
    host::Host host(std::move(setup));
    host.start();
    host.share_sheet().show(shared);
    host.share_sheet().copy();
    // SDL hands over a copy that the caller has to free with SDL_free.
    char* held = SDL_GetClipboardText();
    EXPECT_EQ(std::string(held), shared);
    SDL_free(held);
  }
  // The host and its clipboard ended with the block above, before SDL shuts down.
  SDL_Quit();
  SDL_ResetHints();
}

}  // namespace
}  // namespace desktop
