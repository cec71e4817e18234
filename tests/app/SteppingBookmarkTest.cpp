// Chapter stepping with wrap-around, the bookmark's save, flash and restore across runs, a save
// that cannot be written, and a restore from an empty or damaged store.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/navigation/settext.hpp"
#include "app/reader/pagina2.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using navigation::buttonscap;
using navigation::Scriptbutton;
using navigation::settext;
using reader::pagina2;

// Differs from the resting colour in blue alone, 118 raised to 255; the alpha is the same in both.
constexpr player::Color flash_color{118.0F / 255.0F, 118.0F / 255.0F, 1.0F, 168.0F / 255.0F};
constexpr player::Color rest_color{118.0F / 255.0F, 118.0F / 255.0F, 118.0F / 255.0F, 168.0F / 255.0F};

// Indexes count from 0 and headings from 1: index 49 gives "Gênesis 50" and a line break, which is
// part of the text compared.
std::string heading_of(int index) { return "Gênesis " + std::to_string(index + 1) + "\n"; }

// Read in binary so that two results can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

player::Color panel_color(AppSession& app) { return app.get("fundo botoes").get<player::Image>().color(); }

// The button counts chapters from 1, while the expected index after the step counts from 0.
struct StepCase {
  const char* name;
  int button;
  const char* action;
  int index;
};

class Stepping : public ::testing::TestWithParam<StepCase> {};

// The font size and the scroll are both moved off their starting values before the step, so a kept
// size and a return to the top can be told from values that never changed.
TEST_P(Stepping, WrapsAtBothEndsKeepsTheFontSizeAndShowsTheTop) {
  const StepCase& c = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(c.button);
  // One press takes the starting size of 40 to 50.
  app.play("tap Buttonsize");
  app.finish_build();
  app.scroll_to(0.4F);
  // Marks the place in the log so that what opening and resizing wrote is not counted as the
  // step's.
  const std::size_t mark = app.mark();
  app.play(c.action);
  app.finish_build();
  EXPECT_EQ(buttonscap::capitulo, c.index);
  EXPECT_EQ(app.get("Textcomp0").get<player::Text>().text(), heading_of(c.index));
  EXPECT_EQ(pagina2::fonte, 50);
  EXPECT_EQ(app.get("Textcomp1").get<player::Text>().font_size(), 50);
  // 1.0 is the top of the column and 0.0 the bottom.
  EXPECT_EQ(app.reading_bar().value(), 1.0F);
  EXPECT_EQ(app.info_since(mark).back(), "versi0");
}

// Button 1 opens index 0, so left wraps to 49; button 50 opens index 49, so right wraps to 0. From
// button 3, index 2, the steps give 3 and 1.
INSTANTIATE_TEST_SUITE_P(ArrowsAndKeys, Stepping,
                         ::testing::Values(StepCase{"left_arrow_from_the_first", 1, "tap Buttonleft", 49},
                                           StepCase{"right_arrow_from_the_last", 50, "tap Buttonright", 0},
                                           StepCase{"left_key_from_the_first", 1, "key left", 49},
                                           StepCase{"right_key_from_the_last", 50, "key right", 0},
                                           StepCase{"right_arrow_inside", 3, "tap Buttonright", 3},
                                           StepCase{"left_key_inside", 3, "key left", 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Bookmark, SaveLogsTheStoredValuesFlashesForFourTenthsAndRestoresInTheNextRun) {
  support::ScratchDirectory data;
  float saved_scroll = 0.0F;
  {
    // The block ends this session before the next one opens the same directory.
    AppSession app(data.path());
    app.open_chapter(24);
    app.play("tap Buttonsize");
    app.finish_build();
    app.scroll_to(0.35F);
    // Read back from the bar instead of reusing 0.35, because the saved and restored values are
    // compared for exact equality.
    saved_scroll = app.reading_bar().value();
    const std::size_t mark = app.mark();
    app.play("tap Buttonmarcador");
    const std::vector<std::string> lines = app.info_since(mark);
    // A save logs two lines, the chapter index and then the scroll value.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "23");
    EXPECT_EQ(float_from(lines[1]), saved_scroll);

    // The click's frame runs the flash's first step.
    float flashed = AppSession::frame_time;
    EXPECT_EQ(panel_color(app), flash_color);
    // relogio is 1 while the flash runs. The limit of 60 frames ends the loop if it never goes
    // back to 0.
    for (int frame = 0; frame < 60 && settext::relogio == 1; ++frame) {
      app.tick();
      // Added up one frame at a time, so the sum passes 0.4 with the rounding of a running timer
      // and the colour can be checked on the exact frame.
      flashed = flashed + AppSession::frame_time;
      EXPECT_EQ(panel_color(app), flashed < 0.4F ? flash_color : rest_color) << "after " << flashed << " s";
      EXPECT_EQ(settext::relogio, flashed < 0.4F ? 1 : 0);
    }
    // Shows that the loop ended because the flash did, on the first frame at or past 0.4 s, and
    // not at the frame limit.
    EXPECT_GE(flashed, 0.4F);
    EXPECT_LT(flashed, 0.4F + AppSession::frame_time);
  }
  AppSession next(data.path());
  const std::size_t mark = next.mark();
  next.play("wait 8\ntap Buttonget");
  next.finish_build();
  EXPECT_EQ(buttonscap::capitulo, 23);
  EXPECT_EQ(pagina2::fonte, 50);
  EXPECT_EQ(next.reading_bar().value(), saved_scroll);
  // The field reads 0 once the page is built, though the last line logged for a restore is versi1,
  // where a plain step ends with versi0.
  EXPECT_EQ(Scriptbutton::versi, 0);
  EXPECT_EQ(next.info_since(mark).back(), "versi1");
  EXPECT_TRUE(next.errors_since(mark).empty());
}

// Runs the program as a separate process, so nothing can pass from one run to the next in static
// fields. The script and the output go beside the data directory, not in it, and each output line
// must be one JSON value, or the parse throws.
std::vector<nlohmann::json> run_genesis(const std::filesystem::path& data, const std::string& script) {
  const std::filesystem::path script_file = data.parent_path() / (data.filename().string() + ".script");
  const std::filesystem::path out_file = data.parent_path() / (data.filename().string() + ".out");
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the program starts.
  std::ofstream(script_file) << script;
  const std::string command = std::string("'") + GENESIS_BINARY + "' --headless --data-dir '" + data.string() +
                              "' --script '" + script_file.string() + "' > '" + out_file.string() + "'";
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<nlohmann::json> events;
  std::ifstream out(out_file);
  for (std::string line; std::getline(out, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

// Each event must have an "event" key: reading a missing key from a constant JSON object is
// undefined.
std::vector<std::string> log_texts(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> texts;
  for (const auto& event : events) {
    if (event["event"] == "log") texts.push_back(event["text"]);
  }
  return texts;
}

// Returns a reference into the given vector, so the caller must keep that vector alive; a
// temporary would leave it dangling.
const nlohmann::json& last_event(const std::vector<nlohmann::json>& events, const std::string& kind) {
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    if ((*event)["event"] == kind) return *event;
  }
  // Static so that the reference stays valid after the return; the test is already marked as
  // failed by then.
  static const nlohmann::json none;
  ADD_FAILURE() << "no " << kind << " event";
  return none;
}

TEST(Bookmark, SurvivesTheEndOfTheProcessAndReopensInTheNextOne) {
  support::ScratchDirectory scratch;
  // A directory inside the scratch one, so the script and output files written next to it are
  // removed with it.
  const std::filesystem::path data = scratch.path() / "data";
  const auto first = run_genesis(data,
                                 "wait 8\ntap Button24\nframes 6\ntap Buttonsize\nframes 6\n"
                                 "drag PanelScroolView 0 900 0.5\nwait 2\ninspect Scrollbar\n"
                                 "tap Buttonmarcador\nframes 2\nquit\n");
  // The scrollbar is inspected after the drag has settled and before the bookmark is tapped, so
  // this is the value the save should store.
  const auto saved = last_event(first, "inspect")["widgets"]["scrollbar"]["value"].get<float>();
  const std::vector<std::string> lines = log_texts(first);
  ASSERT_GE(lines.size(), 2U);
  // Only the last two log lines belong to the save; opening the chapter and changing the size may
  // log before them.
  EXPECT_EQ(lines[lines.size() - 2], "23");
  EXPECT_EQ(float_from(lines.back()), saved);
  // A restored 1.0 could not be told from the default top, so the drag must have had an effect.
  EXPECT_LT(saved, 1.0F) << "the drag moved the column";

  const auto second = run_genesis(data, "wait 8\ntap Buttonget\nframes 6\ninspect Scrollbar\nstate\n");
  const nlohmann::json& fields = last_event(second, "state")["fields"];
  EXPECT_EQ(fields["buttonscap.capitulo"], 23);
  EXPECT_EQ(fields["pagina2.fonte"], 50);
  EXPECT_EQ(last_event(second, "inspect")["widgets"]["scrollbar"]["value"].get<float>(), saved);
}

TEST(Bookmark, AFailedSaveKeepsTheOldFileAndTheOldPlaceWritesOneErrorAndNeitherFlashesNorLogs) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(24);
  // Stores chapter index 23 at the top of the column, the place that must survive the failed save.
  // The extra frames give this first flash time to end.
  app.play("tap Buttonmarcador\nframes 30");
  const std::filesystem::path file = data.path() / "settings.json";
  const std::string before = file_bytes(file);
  // Also catches a missing file, which would read as empty and make the later comparison pass for
  // nothing.
  ASSERT_FALSE(before.empty());

  // Moves to index 24 and halfway down, so both values differ from the stored ones and the restore
  // at the end shows which place was kept.
  app.play("tap Buttonright");
  app.finish_build();
  app.scroll_to(0.5F);
  const player::Color resting = panel_color(app);
  const std::size_t mark = app.mark();
  {
    // The limit holds only inside this block; it is lifted before the file is read again and the
    // bookmark is opened.
    const support::FileSizeLimit full_disk(8);
    app.play("tap Buttonmarcador\nframes 30");
  }
  EXPECT_EQ(file_bytes(file), before);
  EXPECT_EQ(app.errors_since(mark).size(), 1U);
  EXPECT_TRUE(app.info_since(mark).empty());
  EXPECT_EQ(settext::relogio, 0);
  EXPECT_EQ(panel_color(app), resting);

  app.play("key back\nframes 2\ntap Buttonget");
  app.finish_build();
  EXPECT_EQ(buttonscap::capitulo, 23) << "the place that is stored, not the one whose save failed";
  // The first save was made at the top, so 1.0 is the stored scroll and 0.5 would be the failed
  // one.
  EXPECT_EQ(app.reading_bar().value(), 1.0F);
}

// Takes the members of each JSON object without the outer braces. Call it before the session is
// made; the stream closes with the statement, so the file is complete by then.
void write_settings(const std::filesystem::path& data, const std::string& ints, const std::string& floats) {
  std::ofstream(data / "settings.json") << R"({"ints": {)" << ints << R"(}, "floats": {)" << floats << "}}";
}

struct StoredCase {
  const char* name;
  const char* ints;  // empty and no floats either: nothing saved
  const char* floats;
  int chapter;
  int font;
  float scroll;
  const char* bad_key;  // the one logged, if any
};

class Restore : public ::testing::TestWithParam<StoredCase> {};

// Each value stands alone: a bad chapter becomes 0, a bad font 40 and a bad scroll 1.0, while the
// other two are kept. Chapter 99 with font 50 and scroll 0.5 gives 0, 50 and 0.5.
TEST_P(Restore, UsesWhatTheAppCanStoreAndReplacesAndLogsOnlyTheBadValue) {
  const StoredCase& c = GetParam();
  support::ScratchDirectory data;
  // With empty ints no file is written, so the session starts without a store.
  if (*c.ints != '\0') write_settings(data.path(), c.ints, c.floats);
  AppSession app(data.path());
  const std::size_t mark = app.mark();
  app.play("wait 8");
  EXPECT_EQ(app.get("DestinoLeitura").get<player::Text>().text(), "Gênesis " + std::to_string(c.chapter + 1))
      << "the button names where it goes";
  app.play("tap Buttonget");
  app.finish_build();
  EXPECT_EQ(buttonscap::capitulo, c.chapter);
  EXPECT_EQ(pagina2::fonte, c.font);
  EXPECT_EQ(app.get("Textcomp1").get<player::Text>().font_size(), c.font);
  EXPECT_NEAR(app.reading_bar().value(), c.scroll, 1e-5F);
  const std::vector<std::string> errors = app.errors_since(mark);
  if (c.bad_key == nullptr) {
    EXPECT_EQ(errors, std::vector<std::string>{});
  } else {
    // Exactly one error, though the home button first names the destination and the tap then goes
    // there.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find(c.bad_key), std::string::npos) << errors[0];
  }
}

// The cases sit on both sides of each limit: chapter 49 is kept and 50 is not, font 200 is kept
// and 201 is not. 1.0000001 still rounds to a float just above 1, so it counts as too large. 1e39
// is beyond the largest float, and gives 1.0 with no error logged.
INSTANTIATE_TEST_SUITE_P(
    Stores, Restore,
    ::testing::Values(
        StoredCase{"nothing_saved", "", "", 0, 40, 1.0F, nullptr},
        StoredCase{"chapter_past_the_book", R"("capitulo": 99, "fonte": 50)", R"("versiculo": 0.5)", 0, 50, 0.5F,
                   "capitulo"},
        StoredCase{"negative_chapter", R"("capitulo": -1, "fonte": 50)", R"("versiculo": 0.5)", 0, 50, 0.5F,
                   "capitulo"},
        StoredCase{"font_zero", R"("capitulo": 23, "fonte": 0)", R"("versiculo": 0.5)", 23, 40, 0.5F, "fonte"},
        StoredCase{"font_past_200", R"("capitulo": 23, "fonte": 500)", R"("versiculo": 0.5)", 23, 40, 0.5F, "fonte"},
        StoredCase{"scroll_past_the_top", R"("capitulo": 23, "fonte": 50)", R"("versiculo": 7.5)", 23, 50, 1.0F,
                   "versiculo"},
        StoredCase{"scroll_past_the_float_range", R"("capitulo": 23, "fonte": 50)", R"("versiculo": 1e39)", 23, 50,
                   1.0F, nullptr},
        StoredCase{"hand_edited_size_75", R"("capitulo": 23, "fonte": 75)", R"("versiculo": 0.5)", 23, 75, 0.5F,
                   nullptr},
        StoredCase{"the_last_chapter_the_largest_font_the_bottom", R"("capitulo": 49, "fonte": 200)",
                   R"("versiculo": 0.0)", 49, 200, 0.0F, nullptr},
        StoredCase{"the_top", R"("capitulo": 23, "fonte": 50)", R"("versiculo": 1.0)", 23, 50, 1.0F, nullptr},
        StoredCase{"chapter_just_past_the_book", R"("capitulo": 50, "fonte": 50)", R"("versiculo": 0.5)", 0, 50, 0.5F,
                   "capitulo"},
        StoredCase{"font_just_past_200", R"("capitulo": 23, "fonte": 201)", R"("versiculo": 0.5)", 23, 40, 0.5F,
                   "fonte"},
        StoredCase{"scroll_just_past_the_top", R"("capitulo": 23, "fonte": 50)", R"("versiculo": 1.0000001)", 23, 50,
                   1.0F, "versiculo"}),
    [](const auto& test) { return std::string(test.param.name); });

// A press takes 40 to 50, but from 75 it goes to 20 and not to 85.
TEST(RestoredSize, AStoredSeventyFiveBecomesTwentyAtTheNextPress) {
  support::ScratchDirectory data;
  write_settings(data.path(), R"("capitulo": 0, "fonte": 75)", R"("versiculo": 1)");
  AppSession app(data.path());
  app.play("wait 8\ntap Buttonget");
  app.finish_build();
  // Checked first, so a restore that failed is not mistaken for a wrong size step.
  ASSERT_EQ(pagina2::fonte, 75);
  app.play("tap Buttonsize");
  app.finish_build();
  EXPECT_EQ(pagina2::fonte, 20);
}

}  // namespace
