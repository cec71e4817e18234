// Verse selection and the verse share: the order of the selection and the count label, the exact
// calls of the share request through the bridge, a share with nothing selected, a selection that
// lives through a chapter step, a page made again with nothing selected, a bridge call that fails
// part-way, closing the bar while the page rebuilds, and a drag of the column that selects nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/appearance/botaonoturno.hpp"
#include "app/appearance/ligado.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/reader/SelectedMark.hpp"
#include "app/reader/pagina2.hpp"
#include "app/reader/share2.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Button.hpp"
#include "support/RecordingBridge.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using reader::pagina2;
using reader::share2;

constexpr player::Color red{246.0F / 255.0F, 18.0F / 255.0F, 9.0F / 255.0F, 1.0F};
constexpr player::Color black{0.0F, 0.0F, 0.0F, 1.0F};
constexpr player::Vec3 bar_shown{0.0F, -496.0F, 0.0F};
constexpr player::Vec3 bar_hidden{4000.0F, -496.0F, 0.0F};

std::string verse(int index) { return "Textcomp" + std::to_string(index); }

// The real app with the recording bridge in front of the headless one.
class VerseShare : public ::testing::Test {
 protected:
  VerseShare()
      : app_(data_.path(), [this](host::Host::Setup& setup) {
          auto recording = std::make_unique<support::RecordingBridge>(std::move(setup.services.bridge));
          bridge_ = recording.get();
          setup.services.bridge = std::move(recording);
        }) {}

  // Chapter `number` on show and the selection bar open.
  void open_bar(int number) {
    app_.open_chapter(number);
    app_.play("tap Buttoncompartilhar");
  }

  // Brings the verse into the reading view, as a thumb would, and taps it.
  void tap_verse(int index) {
    const player::Rect view = world_box(app_.get("PanelScroolView"));
    for (int step = 20; step >= 0; --step) {
      if (view.contains(app_.get(verse(index)).rect().world_center())) break;
      app_.scroll_to(static_cast<float>(step) / 20.0F);
    }
    ASSERT_TRUE(view.contains(app_.get(verse(index)).rect().world_center())) << verse(index) << " cannot be shown";
    app_.play("tap " + verse(index));
  }

  std::vector<nlohmann::json> share() { return app_.play("tap Buttoncompartilhar2"); }

  [[nodiscard]] std::string label() { return app_.get("Textelemento").get<player::Text>().text(); }
  [[nodiscard]] player::Vec3 bar() { return app_.get("fundo botoes2").rect().local_position(); }
  // The bars beside the verse that mark it selected without colour.
  [[nodiscard]] std::size_t marks_on(int index) {
    const auto& children = app_.get(verse(index)).children();
    return static_cast<std::size_t>(std::count_if(children.begin(), children.end(), [](const auto& child) {
      return child->name() == reader::selected_mark::name;
    }));
  }
  [[nodiscard]] static std::string text_of(int index) {
    return std::string((*pagina2::atualist)[static_cast<std::size_t>(index)]);
  }

  support::ScratchDirectory data_;
  support::RecordingBridge* bridge_ = nullptr;
  AppSession app_;
};

std::vector<nlohmann::json> shares_in(const std::vector<nlohmann::json>& events) {
  std::vector<nlohmann::json> shares;
  for (const auto& event : events) {
    if (event["event"] == "share") shares.push_back(event);
  }
  return shares;
}

TEST_F(VerseShare, SendsTheVersesInTapOrderWithTheHeadingThroughTheExactBridgeCallsAndEndsTheSelection) {
  open_bar(3);
  tap_verse(4);
  tap_verse(2);
  const std::string expected = text_of(4) + text_of(2) + "\n  Gênesis 3\n";
  bridge_->clear();
  const std::size_t mark = app_.mark();

  const auto shares = shares_in(share());

  EXPECT_EQ(bridge_->calls(), support::RecordingBridge::plain_text_share(expected));
  EXPECT_EQ(bridge_->unreleased(), 0U);
  ASSERT_EQ(shares.size(), 1U);
  EXPECT_EQ(shares[0]["subject"], "");
  EXPECT_EQ(shares[0]["text"], expected);
  EXPECT_EQ(app_.info_since(mark), std::vector<std::string>{expected});
  EXPECT_EQ(bar(), bar_hidden);
  EXPECT_FALSE(share2::compartilhamento);
  EXPECT_EQ(share2::trava, 0);
  EXPECT_TRUE(pagina2::compartdict.empty());
  EXPECT_EQ(pagina2::contar, 0);
  EXPECT_EQ(share2::compartilhar, expected) << "the sent text stays until the next share mode";
  EXPECT_EQ(label(), "0 Seleccionado");
  for (const int i : {0, 2, 4}) {
    EXPECT_EQ(app_.get(verse(i)).get<player::Text>().color(), black) << verse(i);
    EXPECT_EQ(marks_on(i), 0U) << verse(i);
  }

  app_.play("tap Buttoncompartilhar");
  EXPECT_EQ(share2::compartilhar, "");
}

struct TapCase {
  const char* name;
  bool mode_on;
  std::vector<int> taps;
  std::vector<int> selected;
  const char* label;
};

class VerseTaps : public VerseShare, public ::testing::WithParamInterface<TapCase> {};

TEST_P(VerseTaps, KeepFirstTapOrderAndCountInTheLabel) {
  const TapCase& c = GetParam();
  app_.open_chapter(1);
  if (c.mode_on) app_.play("tap Buttoncompartilhar");
  const std::size_t mark = app_.mark();
  std::vector<std::string> hits;
  for (const int i : c.taps) {
    tap_verse(i);
    hits.push_back("Button hit " + std::to_string(i));
  }
  EXPECT_EQ(app_.info_since(mark), hits);
  EXPECT_EQ(pagina2::compartdict.keys(), c.selected);
  EXPECT_EQ(pagina2::contar, static_cast<int>(c.selected.size()));
  for (const int i : c.selected) {
    EXPECT_EQ(pagina2::compartdict.at(i), text_of(i));
    EXPECT_EQ(app_.get(verse(i)).get<player::Text>().color(), red) << verse(i);
  }
  EXPECT_EQ(app_.get(verse(0)).get<player::Text>().color(), black) << "the heading is never selected";
  for (int i = 0; i < pagina2::valores; ++i) {
    const bool selected = std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end();
    EXPECT_EQ(marks_on(i), selected ? 1U : 0U) << verse(i);
  }
  EXPECT_EQ(label(), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, VerseTaps,
    ::testing::Values(TapCase{"a_retap_keeps_its_place", true, {5, 2, 5, 9}, {5, 2, 9}, "3 Selecionados"},
                      TapCase{"one_verse", true, {7}, {7}, "1 Selecionado"},
                      TapCase{"the_heading_only_logs", true, {0}, {}, "0 Seleccionado"},
                      TapCase{"selection_mode_off_only_logs", false, {3, 4}, {}, "0 Seleccionado"}),
    [](const auto& test) { return std::string(test.param.name); });

// The heading is left out: the page's look gives it a colour of its own every frame.
TEST_F(VerseShare, ClosingTheBarInTheDarkLookGivesEveryVerseTheDarkLooksColour) {
  app_.play("wait 8");
  appearance::botaonoturno::liga = true;  // as the side menu's switch sets it
  app_.play("tap Button1");
  app_.finish_build();
  app_.play("tap Buttoncompartilhar");
  ASSERT_TRUE(appearance::ligado::acion);
  tap_verse(2);
  tap_verse(3);
  app_.play("tap Buttonsair");
  constexpr float light = 250.0F / 255.0F;
  for (int i = 1; i < pagina2::valores; ++i) {
    EXPECT_EQ(app_.get(verse(i)).get<player::Text>().color(), (player::Color{light, light, light, 1.0F})) << verse(i);
  }
  EXPECT_EQ(label(), "0 Seleccionado");
}

TEST_F(VerseShare, WithNothingSelectedSendsNothingAndKeepsTheBarOpen) {
  open_bar(1);
  bridge_->clear();
  const auto events = share();
  EXPECT_TRUE(bridge_->calls().empty());
  EXPECT_TRUE(shares_in(events).empty());
  EXPECT_EQ(bar(), bar_shown);
  EXPECT_TRUE(share2::compartilhamento);
}

// Verses 5 and 9 of chapter 1 are selected; after a step to chapter 2 verse 5 is tapped again. It
// keeps its place and now holds chapter 2's verse 5; verse 9 is still chapter 1's.
TEST_F(VerseShare, ASelectionThatLivesThroughAChapterStepIsSentWithTheNewHeading) {
  open_bar(1);
  tap_verse(5);
  tap_verse(9);
  const std::string first_nine = text_of(9);
  app_.play("key right");  // the open bar covers the arrows; their keys still step
  app_.finish_build();
  ASSERT_EQ(navigation::buttonscap::capitulo, 1);
  EXPECT_EQ(pagina2::compartdict.keys(), (std::vector<int>{5, 9})) << "a rebuild keeps the selection";
  EXPECT_EQ(app_.get(verse(5)).get<player::Text>().color(), black) << "rebuilt verses show the look's colour";
  tap_verse(5);

  const auto shares = shares_in(share());

  ASSERT_EQ(shares.size(), 1U);
  EXPECT_EQ(shares[0]["text"], text_of(5) + first_nine + "\n  Gênesis 2\n");
}

// The back key leaves the page with the bar open and verses selected; the page made again starts
// with nothing selected, and a share then sends nothing.
TEST_F(VerseShare, APageMadeAgainStartsWithNothingSelected) {
  open_bar(3);
  tap_verse(4);
  tap_verse(2);
  app_.play("key back\nframes 2");
  ASSERT_EQ(app_.player().active_screen_name(), "inicio");
  ASSERT_EQ(pagina2::contar, 2) << "the selection outlives the page until it is made again";
  open_bar(5);
  EXPECT_TRUE(pagina2::compartdict.empty());
  EXPECT_EQ(pagina2::contar, 0);
  EXPECT_TRUE(shares_in(share()).empty());
}

TEST_F(VerseShare, ABridgeCallThatFailsEndsTheRequestAndKeepsTheLockUntilTheBarCloses) {
  open_bar(1);
  tap_verse(3);
  bridge_->fail_at("call_static android.content.Intent.createChooser");
  const std::size_t mark = app_.mark();

  EXPECT_TRUE(shares_in(share()).empty());

  EXPECT_EQ(app_.errors_since(mark).size(), 1U);
  EXPECT_EQ(bridge_->calls().back(), "call_static android.content.Intent.createChooser(object, \"Share\")");
  EXPECT_EQ(bridge_->unreleased(), 0U) << "the objects got before the failure are released";
  EXPECT_EQ(share2::trava, 1);
  EXPECT_TRUE(share2::compartilhamento);
  EXPECT_EQ(bar(), bar_shown);
  EXPECT_EQ(pagina2::compartdict.keys(), std::vector<int>{3});

  bridge_->clear();
  EXPECT_TRUE(shares_in(share()).empty());
  EXPECT_TRUE(bridge_->calls().empty()) << "the lock refuses the share";

  app_.play("tap Buttonsair\ntap Buttoncompartilhar");
  EXPECT_EQ(share2::trava, 0);
  EXPECT_EQ(share2::compartilhar, "");
  tap_verse(2);
  const auto shares = shares_in(share());
  ASSERT_EQ(shares.size(), 1U);
  EXPECT_EQ(shares[0]["text"], text_of(2) + "\n  Gênesis 1\n");
}

// A chapter step asks for a rebuild; the close button's click comes when the old verse objects are
// gone and the new ones are not made yet.
TEST_F(VerseShare, ClosingTheBarWhileThePageRebuildsStillEndsTheSelection) {
  open_bar(1);
  tap_verse(2);
  app_.play("key right\ntap Buttonsair");
  EXPECT_EQ(app_.get(verse(1)).get<player::Text>().color().a, 0.0F)
      << "the new verse objects were staged after the close, so it came in the middle of the rebuild";

  EXPECT_EQ(share2::trava, 0);
  EXPECT_FALSE(share2::compartilhamento);
  EXPECT_TRUE(pagina2::compartdict.empty());
  EXPECT_EQ(label(), "0 Seleccionado");
  EXPECT_EQ(bar(), bar_hidden);

  app_.finish_build();
  app_.play("tap Buttoncompartilhar");
  tap_verse(4);
  EXPECT_EQ(shares_in(share()).size(), 1U);
}

TEST_F(VerseShare, DraggingTheColumnScrollsItAndSelectsNothing) {
  open_bar(1);
  const float before = app_.reading_bar().value();
  const std::size_t mark = app_.mark();
  app_.play("drag " + verse(3) + " 0 400 0.3\nframes 2");
  EXPECT_LT(app_.reading_bar().value(), before) << "the drag scrolled the column";
  EXPECT_TRUE(pagina2::compartdict.empty());
  EXPECT_TRUE(app_.info_since(mark).empty()) << "no verse was hit";
}

}  // namespace

// A screen reader reads the heading as a heading and the verses as text, and finds the verses
// as buttons only while they are being chosen.
TEST_F(VerseShare, VersesAreReadAsTextAndOfferedAsButtonsOnlyWhileBeingChosen) {
  using Role = player::Button::SpokenRole;
  const auto role = [this](int index) { return app_.get(verse(index)).get<player::Button>().spoken_role(); };
  app_.open_chapter(3);
  EXPECT_EQ(role(0), Role::heading);
  EXPECT_EQ(role(1), Role::text);
  app_.play("tap Buttoncompartilhar");
  EXPECT_EQ(role(0), Role::heading);
  EXPECT_EQ(role(1), Role::button);
  EXPECT_EQ(role(24), Role::button);
  app_.play("tap Buttonright\nframes 40");
  EXPECT_EQ(role(1), Role::button) << "a chapter stepped to while choosing";
  app_.play("tap Buttonsair");
  EXPECT_EQ(role(1), Role::text);
}
