// The share sheet as a user meets it: over a screen with a button of its own, through the player's
// input; its parts are found in the overlay by their names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ShareSheet.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/services/AppStateNotifier.hpp"
#include "player/services/Clipboard.hpp"
#include "player/widgets/WidgetNames.hpp"
#include "support/TestHost.hpp"

namespace host {
namespace {

using player::FrameInput;
using player::PointerEvent;
using player::Vec2;

// Stands in for the system clipboard. When told to refuse, it reports failure and keeps its old
// text, so a test can tell a refused copy from one that went through.
class KeptClipboard final : public player::Clipboard {
 public:
  explicit KeptClipboard(bool takes) : takes_(takes) {}
  bool set_text(std::string_view text) override {
    if (takes_) text_ = text;
    return takes_;
  }
  [[nodiscard]] std::string text() const override { return text_; }

 private:
  bool takes_;
  std::string text_;
};

// Quotes, a backslash, shell and markup characters, blank lines and leading blanks: the sheet has
// to show and copy them all unaltered, as plain text.
const std::string shared = "1 \"No princípio\" \\ $(rm -rf ~) <b>\n\n  Gênesis 1\n";

class Sheet : public testing::Test {
 protected:
  // Builds a host whose screen is one button filling the canvas, so any press the sheet lets
  // through is counted. A second call within a test replaces the host, and the sheet with it.
  void start(bool clipboard_takes = true, bool dark = false) {
    Host::Setup setup = support::setup(
        support::scene_app(
            R"({"name": "Background", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                "image": {"color": "#B2B155"}, "button": {}})"),
        data_);
    setup.app.dark_look = [dark] { return dark; };
    auto clipboard = std::make_unique<KeptClipboard>(clipboard_takes);
    // The address is taken before ownership moves to the host; the pointer is good only as long as
    // that host lives.
    clipboard_ = clipboard.get();
    setup.services.clipboard = std::move(clipboard);
    host_ = std::make_unique<Host>(std::move(setup));
    host_->start();
    host_->player().get("Background").get<player::Button>().add_listener(player::no_controller, [this] {
      ++app_clicks_;
    });
    frame({});
  }

  void frame(const FrameInput& input) { host_->player().tick(input, 1.0F / 60.0F); }
  void pointer(std::vector<PointerEvent> events) {
    FrameInput input;
    input.pointer = std::move(events);
    frame(input);
  }
  // Press and release come in separate frames, so the release is handled after the press has had
  // its effect.
  void tap(Vec2 at) {
    pointer({{PointerEvent::Kind::press, at}});
    pointer({{PointerEvent::Kind::release, at}});
  }
  // The press and the whole move fall into one frame, the release into the next, at the place the
  // move ended.
  void drag(Vec2 from, Vec2 by) {
    pointer({{PointerEvent::Kind::press, from}, {PointerEvent::Kind::move, from + by}});
    pointer({{PointerEvent::Kind::release, from + by}});
  }

  [[nodiscard]] ShareSheet& sheet() const { return host_->share_sheet(); }
  // A part of the sheet on show, by its name.
  [[nodiscard]] const player::Object& part(std::string_view name) const {
    // Throws when no sheet is up or the name is missing, so a test fails with a message instead of
    // following a null pointer.
    const player::Object* root = sheet().root();
    if (root == nullptr) throw std::runtime_error("no sheet is up");
    const player::Object* found = find(*root, name);
    if (found == nullptr) throw std::runtime_error("the sheet has no " + std::string(name));
    return *found;
  }
  [[nodiscard]] Vec2 centre(std::string_view name) const { return part(name).rect().world_center(); }
  // How far the text is scrolled: 0 at its top.
  [[nodiscard]] float scrolled() const { return part("Share text view text").rect().anchored_position().y; }

  static const player::Object* find(const player::Object& object, std::string_view name) {
    // Searches depth first, the object itself before its children, and gives the first one of that
    // name, or null.
    if (object.name() == name) return &object;
    for (const auto& child : object.children()) {
      if (const player::Object* found = find(*child, name)) return found;
    }
    return nullptr;
  }

  // Declared before the host, so it is destroyed after it, and the folder handed to the host's
  // setup outlives the host.
  support::ScratchDirectory data_;
  std::unique_ptr<Host> host_;
  KeptClipboard* clipboard_ = nullptr;
  int app_clicks_ = 0;
};

TEST_F(Sheet, CopiesWithCopiarAndClosesWithFecharTheBackKeyOrAPressBesideTheCard) {
  start();
  sheet().show(shared);
  // One frame passes before the card's size is read, as also in the long-text test below.
  frame({});
  EXPECT_LT(part("Share card").rect().size().y, 600.0F) << "a short text gets a short card";
  tap(centre("Share copy"));
  EXPECT_EQ(clipboard_->text(), shared);
  EXPECT_EQ(part("Share copy text").get<player::Text>().text(), "Copiado");
  tap(centre("Share text view"));
  EXPECT_TRUE(sheet().shown()) << "a tap on the text keeps the sheet";
  EXPECT_EQ(part("Share text view text").get<player::Text>().text(), shared) << "the text is set as it is";

  tap(centre("Share close"));
  EXPECT_FALSE(sheet().shown());
  frame({});
  // Closing only takes the sheet off show; its objects leave the overlay when the frame ends,
  // hence the empty frame before this check.
  EXPECT_TRUE(host_->player().scene().overlay().roots().empty()) << "its objects are gone at the end of the frame";

  sheet().show(shared);
  FrameInput back;
  // The key is reported in a single frame. The sheet must use it up, so that the app, asking in
  // that same frame, does not see it too.
  back.back_key = true;
  frame(back);
  EXPECT_FALSE(sheet().shown());
  EXPECT_FALSE(host_->player().back_key_down()) << "the back key went to the sheet only";

  sheet().show(shared);
  tap({20.0F, 1400.0F});
  EXPECT_FALSE(sheet().shown());
  sheet().show(shared);
  tap({400.0F, 1500.0F});
  EXPECT_FALSE(sheet().shown()) << "a press on a window's letterbox, above the canvas, is beside the card too";
  EXPECT_EQ(app_clicks_, 0) << "no press reached the app while the sheet was up";
  // The same point that closed the sheet before now reaches the app's button. This shows that the
  // count of zero came from the sheet holding presses back, not from a point that misses the
  // button.
  tap({20.0F, 1400.0F});
  EXPECT_EQ(app_clicks_, 1);
}

TEST_F(Sheet, ARefusedCopyIsShownOnTheButton) {
  start(false);
  sheet().show(shared);
  tap(centre("Share copy"));
  EXPECT_EQ(part("Share copy text").get<player::Text>().text(), "Não copiado");
}

TEST_F(Sheet, ALongTextScrollsByDragAndWheelWithinItsLength) {
  start();
  std::string verses;
  // Enough lines to make the text taller than the view, whose height then stops at
  // most_text_height.
  for (int i = 1; i <= 67; ++i) verses += std::to_string(i) + " E disse o servo: eu sou servo de Abraão.\n";
  sheet().show(verses);
  frame({});

  EXPECT_FLOAT_EQ(part("Share text view").rect().size().y, ShareSheet::most_text_height);
  const Vec2 middle = centre("Share text view");
  drag(middle, {0.0F, 300.0F});
  EXPECT_FLOAT_EQ(scrolled(), 300.0F);
  // From 300 this drag would lead to -200; the scroll stops at 0, the top of the text.
  drag(middle, {0.0F, -500.0F});
  EXPECT_FLOAT_EQ(scrolled(), 0.0F) << "never above the text's top";
  FrameInput wheel;
  // Far more than the text has left, so one turn lands on the end, and the second, with the same
  // input, must change nothing.
  wheel.wheel = -1000.0F;
  wheel.wheel_position = middle;
  frame(wheel);
  EXPECT_GT(scrolled(), 300.0F);
  const float end = scrolled();
  frame(wheel);
  EXPECT_FLOAT_EQ(scrolled(), end) << "never past the text's end";
  // The bar's value runs against the scroll: it is close to 0 when the text is at its end.
  EXPECT_LT(part("Share scrollbar").get<player::Scrollbar>().value(), 0.01F) << "the bar shows the end";
  EXPECT_TRUE(sheet().shown()) << "a drag is no tap";
}

TEST_F(Sheet, TakesTheLookInForceWhenItComesUp) {
  start(true, false);
  sheet().show(shared);
  const player::Color light = part("Share card").get<player::Image>().color();
  // The second start brings up a new host with the dark look, and the first sheet is gone by then;
  // only the colour copied above remains to compare.
  start(true, true);
  sheet().show(shared);
  const player::Color dark = part("Share card").get<player::Image>().color();
  // The three channels add up to 3 for white and 0 for black, so the light card must be nearly
  // white and the dark one nearly black.
  EXPECT_GT(light.r + light.g + light.b, 2.9F);
  EXPECT_LT(dark.r + dark.g + dark.b, 0.5F);
}

// The sheet is the app's own overlay, not another app: the app stays in the foreground, and only
// the window's own changes of state reach it.
TEST_F(Sheet, TheAppHearsOfNoChangeOfItsStateFromTheSheetButStillOfTheWindows) {
  start();
  std::vector<player::AppState> heard;
  host_->player().services().app_states().add(player::no_controller,
                                              [&heard](player::AppState state) { heard.push_back(state); });
  sheet().show(shared);
  frame({});
  tap(centre("Share close"));
  // Showing and closing the sheet must not have sent a single state to the listener.
  EXPECT_TRUE(heard.empty());
  sheet().show(shared);
  FrameInput hidden;
  hidden.app_state = player::AppState::background;
  frame(hidden);
  // Exactly one entry: the window going to the background is passed on once, even with the sheet
  // up.
  EXPECT_EQ(heard, std::vector<player::AppState>{player::AppState::background});
}

}  // namespace
}  // namespace host
