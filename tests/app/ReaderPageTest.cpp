// The reading page: opening a chapter from the menu, the four-frame build against the measured
// texts, whether the design shows the whole column, font cycling and rebuilds that cut a build
// short.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/reader/pagina2.hpp"
#include "player/Player.hpp"
#include "player/TextMetrics.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using navigation::buttonscap;
using navigation::Scriptbutton;
using reader::pagina2;

// Opens chapters through the app, steps the page's build frame by frame, and checks the resulting
// verse objects by their world boxes, their texts and the logged heights. Build state is static:
// pagina2::fram is 3 once the verses are staged under PanelScroolViewFake, and the next tick moves
// them to Panel2 and sets it to idle. Tests of a finished page call finish_build after each
// request, while tests of the build itself use tick to stop between steps. Object 0 is the heading
// and the verses follow from 1, so object counts are one more than the verses.
constexpr float column_width = 676.0F;

std::string verse(int index) { return "Textcomp" + std::to_string(index); }

// Compares heights only. A box's y is its bottom edge and values grow upwards; touching an edge of
// the view still counts as inside.
bool inside(const player::Rect& box, const player::Rect& view) {
  return box.y >= view.y && box.y + box.height <= view.y + view.height;
}

std::string spans(const player::Rect& box, const player::Rect& view) {
  return "box " + std::to_string(box.y) + " to " + std::to_string(box.y + box.height) + ", viewport " +
         std::to_string(view.y) + " to " + std::to_string(view.y + view.height);
}

// The index is zero-based, one less than the number on the button, and the heading's text includes
// its line break.
struct OpenCase {
  int button;
  int index;
  const char* heading;
};

class OpenFromMenu : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenFromMenu, StoresTheIndexAndShowsTheBoldHeadingAtTheTopAtSizeForty) {
  const OpenCase& c = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(c.button);
  EXPECT_EQ(buttonscap::capitulo, c.index);
  EXPECT_EQ(pagina2::fonte, 40);
  const auto& heading = app.get("Textcomp0").get<player::Text>();
  EXPECT_EQ(heading.text(), c.heading);
  EXPECT_EQ(heading.style().weight, text::Weight::bold);
  // Scroll value 1 is the top of the column and 0 its end.
  EXPECT_EQ(app.reading_bar().value(), 1.0F);
  const player::Rect view = world_box(app.get("PanelScroolView"));
  const player::Rect box = world_box(app.get("Textcomp0"));
  EXPECT_TRUE(inside(box, view)) << spans(box, view);
}

INSTANTIATE_TEST_SUITE_P(Chapters, OpenFromMenu,
                         ::testing::Values(OpenCase{1, 0, "Gênesis 1\n"}, OpenCase{3, 2, "Gênesis 3\n"},
                                           OpenCase{50, 49, "Gênesis 50\n"}));

TEST(OpenFromMenuAfterSizeChange, OpensAtSizeFortyWhateverSizeWasUsedBefore) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(3);
  // Two presses go from 40 through 50 to 60. Six frames after each are enough for the four-step
  // build to end before the next tap.
  app.play("tap Buttonsize\nframes 6\ntap Buttonsize\nframes 6");
  ASSERT_EQ(pagina2::fonte, 60);
  app.play("key back\nframes 2\ntap Button3");
  app.finish_build();
  EXPECT_EQ(pagina2::fonte, 40);
  EXPECT_EQ(app.get("Textcomp1").get<player::Text>().font_size(), 40);
}

// objects counts the heading too, and gap is the font size divided by 1.5: 40 gives 26.67 and 20
// gives 13.33.
struct BuildCase {
  int button;
  int size_presses;  // font changes after the chapter opened; the last one is the build checked
  int font;
  int objects;
  float gap;
  const char* last_line;
};

class FourFrameBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(FourFrameBuild, StagesThenStacksTheMeasuredVersesWithTheFontGap) {
  const BuildCase& c = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8\ntap Button" + std::to_string(c.button));
  for (int press = 0; press < c.size_presses; ++press) {
    // Finishes the build before each press, so that no press cuts one short; the build asked for
    // last is left for the steps below.
    app.finish_build();
    app.play("tap Buttonsize");
  }
  const std::size_t mark = app.mark();
  // The frame of the request has run step 0 when a click asked for it, and none after a load.
  while (pagina2::fram < 3) app.tick();
  player::Object& panel = app.get("Panel2");
  player::Object& staging = app.get("PanelScroolViewFake");
  EXPECT_EQ(panel.parent()->name(), "Canvas");
  EXPECT_EQ(panel.child_count(), 0U);
  ASSERT_EQ(staging.child_count(), static_cast<std::size_t>(c.objects));
  // Staged texts are fully transparent, so nothing shows before the column is in place.
  for (const auto& staged : staging.children()) EXPECT_EQ(staged->get<player::Text>().color().a, 0.0F);

  // The fourth step fills the panel and moves it from the canvas into the scroll view.
  app.tick();
  ASSERT_EQ(pagina2::fram, pagina2::idle);
  EXPECT_EQ(pagina2::fonte, c.font);
  EXPECT_EQ(panel.parent()->name(), "PanelScroolView");
  EXPECT_EQ(staging.child_count(), 0U);
  ASSERT_EQ(panel.child_count(), static_cast<std::size_t>(c.objects));
  for (int i = 0; i < c.objects; ++i) {
    EXPECT_EQ(panel.children()[static_cast<std::size_t>(i)]->name(), verse(i));
    EXPECT_EQ(panel.children()[static_cast<std::size_t>(i)]->get<player::Text>().color(),
              (player::Color{0.0F, 0.0F, 0.0F, 1.0F}));
  }
  // Searches the whole player, so a verse object left outside the panel is found too.
  EXPECT_EQ(objects_named_like(app.player(), "Textcomp").size(), static_cast<std::size_t>(c.objects));

  // Logged: h(0), then each verse's height and sub3, then the scroll mode; the banner made
  // again for the new screen writes its line among them.
  std::vector<std::string> lines = app.info_since(mark);
  std::erase(lines, "Loading banner ad.");
  // One line for the heading, two for each verse and one for the scroll mode: with 17 objects, 1 +
  // 2 * 16 + 1 = 34.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * c.objects));
  EXPECT_EQ(lines.back(), c.last_line);
  std::vector<float> heights{float_from(lines[0])};
  for (int k = 1; k < c.objects; ++k) heights.push_back(float_from(lines[static_cast<std::size_t>(2 * k - 1)]));

  // Measures the text again, independently of the layout, wrapped to column_width. The flag swaps
  // in the regular weight for the heading, which is shown bold.
  const auto measured = [&](int k, bool regular) {
    const auto& widget = app.get(verse(k)).get<player::Text>();
    text::TextStyle style = widget.style();
    if (regular) style.weight = text::Weight::regular;
    return app.player().metrics().preferred_height(style, widget.text(), column_width);
  };
  EXPECT_EQ(heights[0], measured(0, true)) << "the heading enters the layout in its normal style";

  const float font = static_cast<float>(c.font);
  float y = 400.0F;
  float sub3 = 0.0F;
  for (int k = 1; k < c.objects; ++k) {
    const auto ku = static_cast<std::size_t>(k);
    EXPECT_EQ(heights[ku], measured(k, false)) << verse(k);
    EXPECT_EQ(heights[ku], app.get(verse(k)).rect().size().y) << verse(k);
    // Works out each centre from the one above: down by half of both heights and by font / 1.5.
    // With font 40, a heading of 40 and a verse of 80, y goes from 400 to 400 - 60 - 26.67 =
    // 313.33, and sub3 is then 313.33 - 160 = 153.33.
    y = y - (0.5F * heights[ku] + 0.5F * heights[ku - 1]) + font / -1.5F;
    sub3 = float_from(lines[2 * ku]);
    EXPECT_NEAR(sub3, y - 2.0F * heights[ku], 1e-3F) << verse(k);

    const player::Rect above = world_box(app.get(verse(k - 1)));
    const player::Rect below = world_box(app.get(verse(k)));
    EXPECT_NEAR(above.center().y - below.center().y, 0.5F * (heights[ku] + heights[ku - 1]) + font / 1.5F, 1e-2F)
        << verse(k);
    // The heading's logged height is that of its normal style, so its bold box need not match it.
    // The gap between edges is therefore checked from verse 2, and the distance between centres
    // covers verse 1.
    if (k >= 2) {
      EXPECT_NEAR(above.y - (below.y + below.height), c.gap, 1e-2F) << verse(k);
    }
  }
  // The column ends one margin below its last verse, its top where the panel was put.
  const player::Rect column = world_box(panel);
  const player::Rect last = world_box(app.get(verse(c.objects - 1)));
  EXPECT_EQ(panel.rect().size().x, 800.0F);
  EXPECT_NEAR(last.y - column.y, 80.0F, 1e-2F);
  const player::Rect heading = world_box(app.get(verse(0)));
  EXPECT_GT(column.y + column.height, heading.y + heading.height);
}

// Four presses from 40 pass 50, 60 and 70 and wrap round to 20.
INSTANTIATE_TEST_SUITE_P(Chapters, FourFrameBuild,
                         ::testing::Values(BuildCase{24, 0, 40, 68, 26.666666F, "versi0"},
                                           BuildCase{24, 4, 20, 68, 13.333333F, "versi2"},
                                           BuildCase{16, 0, 40, 17, 26.666666F, "versi0"}));

class Readability : public ::testing::TestWithParam<int> {};

TEST_P(Readability, ShowsTheHeadingAtTheTopAndTheLastVerseWholeAtEverySize) {
  const int button = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(button);
  const player::Rect view = world_box(app.get("PanelScroolView"));
  // The sizes are in the order the button cycles through them. A chapter opens at 40, so the first
  // round needs no press.
  for (int size : {40, 50, 60, 70, 20, 30}) {
    if (size != 40) {
      app.play("tap Buttonsize");
      app.finish_build();
    }
    ASSERT_EQ(pagina2::fonte, size);
    app.scroll_to(1.0F);
    const player::Rect heading = world_box(app.get("Textcomp0"));
    EXPECT_TRUE(inside(heading, view)) << "chapter " << button << ", size " << size << ": heading "
                                       << spans(heading, view);
    app.scroll_to(0.0F);
    // valores includes the heading, so the last verse has the index valores - 1.
    const player::Rect last = world_box(app.get(verse(pagina2::valores - 1)));
    EXPECT_TRUE(inside(last, view)) << "chapter " << button << ", size " << size << ": last verse "
                                    << spans(last, view);
  }
}

// The upper end of Range is excluded, which gives chapters 1 to 50.
INSTANTIATE_TEST_SUITE_P(EveryChapter, Readability, ::testing::Range(1, 51));

TEST(FontCycling, CyclesTheSizesAndKeepsTheScrollValueAcrossTheRebuild) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(24);
  float scroll = 0.9F;
  for (int size : {50, 60, 70, 20, 30, 40}) {
    // The values run from 0.78 down to 0.18, clear of both ends, so a rebuild that reset the
    // scroll to the top could not pass.
    scroll -= 0.12F;
    app.scroll_to(scroll);
    // Read back from the bar, so the comparison is with the position actually taken and not the
    // one asked for.
    const float before = app.reading_bar().value();
    const std::size_t mark = app.mark();
    app.play("tap Buttonsize");
    app.finish_build();
    EXPECT_EQ(pagina2::fonte, size);
    EXPECT_EQ(app.get("Textcomp1").get<player::Text>().font_size(), size);
    EXPECT_NEAR(app.reading_bar().value(), before, 1e-4F) << "size " << size;
    EXPECT_EQ(Scriptbutton::versi, 0);
    // A rebuild for a new size logs versi2 as its last line, where opening a chapter logs versi0.
    EXPECT_EQ(app.info_since(mark).back(), "versi2");
  }
}

class CutShortBuild : public ::testing::TestWithParam<int> {};

TEST_P(CutShortBuild, EndsWithOneSetOfVerseObjectsAndNothingStaged) {
  const int steps_run = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(24);
  app.play("tap Buttonsize");  // its frame runs step 0
  // Step 0 has already run, so a parameter of 3 adds two ticks and leaves the objects staged.
  for (int step = 1; step < steps_run; ++step) app.tick();
  ASSERT_EQ(pagina2::fram, steps_run);
  player::FrameInput next;
  next.keys.push_back(player::Key::right);
  // The key arrives in the very next frame, before the running build can finish.
  app.tick(next);
  app.finish_build();

  // Index 24 is chapter 25; its 35 objects are the heading and 34 verses.
  EXPECT_EQ(buttonscap::capitulo, 24);
  EXPECT_EQ(pagina2::valores, 35);
  EXPECT_EQ(app.get("PanelScroolViewFake").child_count(), 0U);
  const player::Object& panel = app.get("Panel2");
  ASSERT_EQ(panel.child_count(), 35U);
  std::set<std::string> names;
  for (const auto& child : panel.children()) names.insert(child->name());
  // A set drops repeated names, so 35 names for 35 children means no verse is there twice.
  EXPECT_EQ(names.size(), 35U);
  EXPECT_EQ(objects_named_like(app.player(), "Textcomp").size(), 35U);
  EXPECT_EQ(app.get("Textcomp0").get<player::Text>().text(), "Gênesis 25\n");
  EXPECT_EQ(app.get("Textcomp34").get<player::Text>().text().substr(0, 3), "34 ");
}

// Steps run before the new request: step 0; steps 0 and 1; steps 0, 1 and 2 (objects staged).
INSTANTIATE_TEST_SUITE_P(StepsRunBeforeTheRequest, CutShortBuild, ::testing::Values(1, 2, 3));

// The label at the top names the chapter exactly while its heading is scrolled out of the view,
// and is away while the page builds another chapter.
TEST(ChapterLabel, NamesTheChapterWhileItsHeadingIsOutOfView) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(17);
  const player::Object& label = app.get("RotuloCapitulo");
  const player::Rect view = world_box(app.get("PanelScroolView"));
  // The label counts as shown when its centre lies within the scroll view.
  const auto shown = [&] { return view.contains(label.rect().world_center()); };
  EXPECT_FALSE(shown()) << "the heading is at the top";
  for (const float value : {0.99F, 0.5F, 0.0F}) {
    app.scroll_to(value);
    app.frames(1);
    // The heading is out only once its bottom edge has reached the top of the view; a heading
    // partly in view still keeps the label away.
    const bool heading_out = world_box(app.get("Textcomp0")).y >= view.y + view.height;
    EXPECT_EQ(shown(), heading_out) << "scroll value " << value;
  }
  // The loop ended at the foot of the column, where the label must be shown; its text has no line
  // break, unlike the heading's.
  ASSERT_TRUE(shown());
  EXPECT_EQ(app.get("TextoRotulo").get<player::Text>().text(), "Gênesis 17");
  // A single frame leaves the new build unfinished.
  app.play("key right\nframes 1");
  EXPECT_FALSE(shown()) << "while the next chapter builds";
  app.finish_build();
  app.scroll_to(0.0F);
  app.frames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(app.get("TextoRotulo").get<player::Text>().text(), "Gênesis 18");
}

}  // namespace
