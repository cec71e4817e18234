// The reader's highlights: the store's file (a round trip, and files it cannot use set aside with
// their bytes kept), toggling a colour on a set of verses, and the page and the share through the
// selection bar's "Destacar" row.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/reader/MarkStore.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/pagina2.hpp"
#include "player/Log.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Text.hpp"
#include "support/LogRecorder.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using reader::MarkStore;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::filesystem::path> set_aside_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("marcas.json.damaged-")) found.push_back(entry.path());
  }
  return found;
}

class MarkFile : public ::testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path file() const { return data_.path() / MarkStore::file_name; }

  support::ScratchDirectory data_;
  support::LogRecorder recorder_;
  player::Log log_{recorder_.sink()};
};

TEST_F(MarkFile, KeepsEveryMarkAcrossAStartInBookOrder) {
  {
    MarkStore store(file(), log_);
    store.highlight(24, {7, 3}, 2, 1700000000);
    store.highlight(3, {15}, 0, 1700000100);
  }
  const MarkStore reopened(file(), log_);

  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"chapter": 3, "verse": 15, "colour": 0, "note": "", "time": 1700000100},
    {"chapter": 24, "verse": 3, "colour": 2, "note": "", "time": 1700000000},
    {"chapter": 24, "verse": 7, "colour": 2, "note": "", "time": 1700000000}])");
  EXPECT_EQ(reopened.items(), expected);
  EXPECT_TRUE(recorder_.errors().empty());
}

// Each file is set aside whole, with one log line that says why, and the store starts empty and
// saves a new file of its own.
TEST_F(MarkFile, SetsAsideAFileItCannotUseAndStartsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"torn", R"({"format": "genesis-marks", "version": 1, "marks": [{"chap)", "parse"},
      {"not_json", "\x01\x02 binary", "parse"},
      {"another_format", R"({"ints": {}, "floats": {}})", "not a marks file"},
      {"unknown_version", R"({"format": "genesis-marks", "version": 2, "marks": []})", "version 2 is not 1"},
      {"colour_out_of_range",
       R"({"format": "genesis-marks", "version": 1, "marks": [{"chapter": 1, "verse": 1, "colour": 4, "note": "", "time": 0}]})",
       "\"colour\""},
      {"verse_twice",
       R"({"format": "genesis-marks", "version": 1, "marks": [{"chapter": 1, "verse": 1, "colour": 0, "note": "", "time": 0},)"
       R"({"chapter": 1, "verse": 1, "colour": 1, "note": "", "time": 0}]})",
       "marked twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& old : set_aside_in(data_.path())) std::filesystem::remove(old);
    write_file(file(), c.bytes);
    const std::size_t mark = recorder_.mark();

    MarkStore store(file(), log_);

    EXPECT_TRUE(store.marks().empty());
    const auto errors = recorder_.errors_since(mark);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    const auto aside = set_aside_in(data_.path());
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(read_file(aside[0]), c.bytes);
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    store.highlight(1, {1}, 1, 5);
    EXPECT_EQ(MarkStore(file(), log_).colour(1, 1), 1);
  }
}

TEST_F(MarkFile, AColourTogglesOffOnlyWhenEveryVerseHasItAlready) {
  using Colours = std::vector<std::optional<std::int32_t>>;  // verses 1 to 3 of the chapter
  struct Case {
    const char* name;
    Colours before;
    std::vector<std::int32_t> verses;
    std::int32_t colour;
    Colours after;
    bool taken_away;
  };
  const std::vector<Case> cases{
      {"unmarked_verses", {{}, {}, {}}, {1, 3}, 1, {1, {}, 1}, false},
      {"all_have_it", {1, {}, 1}, {3, 1}, 1, {{}, {}, {}}, true},
      {"some_have_it", {1, {}, {}}, {1, 2}, 1, {1, 1, {}}, false},
      {"another_colour_replaces", {2, 2, {}}, {1, 2}, 0, {0, 0, {}}, false},
      {"mixed_colours_take_it", {0, 1, {}}, {1, 2}, 1, {1, 1, {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file());
    MarkStore store(file(), log_);
    for (std::int32_t verse = 1; verse <= 3; ++verse) {
      if (const auto colour = c.before[static_cast<std::size_t>(verse - 1)]) store.highlight(5, {verse}, *colour, 1);
    }

    EXPECT_EQ(store.highlight(5, c.verses, c.colour, 2), c.taken_away);

    const MarkStore reopened(file(), log_);
    for (std::int32_t verse = 1; verse <= 3; ++verse) {
      EXPECT_EQ(reopened.colour(5, verse), c.after[static_cast<std::size_t>(verse - 1)]) << "verse " << verse;
    }
    EXPECT_EQ(reopened.colour(4, 1), std::nullopt) << "another chapter's verse";
  }
}

// On the page: the highlight is drawn behind the verse in each look, the selection ends, the
// share text stays what it was, and the marks come back with the next start.
TEST(MarkPage, HighlightsTheSelectedVersesBehindTheirTextAndLeavesTheShareTextAsItWas) {
  support::ScratchDirectory data;
  {
    AppSession app(data.path());
    app.open_chapter(3);
    app.play("tap Buttoncompartilhar\ntap Textcomp1\ntap Textcomp3\ntap ButtonDestacar\ntap CorDestaque2\nframes 1");

    EXPECT_TRUE(reader::pagina2::compartdict.empty()) << "the selection ends";
    for (const int i : {1, 3}) {
      const auto& shade = app.get("Textcomp" + std::to_string(i)).get<player::Image>();
      EXPECT_TRUE(shade.enabled());
      EXPECT_EQ(shade.color(), reader::destaque::highlight_color(2));
    }
    EXPECT_FALSE(app.get("Textcomp2").get<player::Image>().enabled());
    const auto marks = app.play("marks");
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0]["items"].size(), 2U);
    EXPECT_EQ(marks[0]["items"][1]["verse"], 3);

    app.play("tap Buttoncompartilhar\ntap Textcomp1");
    const std::string expected = std::string((*reader::pagina2::atualist)[1]) + "\n  Gênesis 3\n";
    bool shared = false;
    for (const auto& event : app.play("tap Buttoncompartilhar2")) {
      if (event["event"] != "share") continue;
      EXPECT_EQ(event["text"], expected);
      shared = true;
    }
    EXPECT_TRUE(shared);
  }
  AppSession again(data.path());
  const auto marks = again.play("marks");
  ASSERT_EQ(marks.size(), 1U);
  EXPECT_EQ(marks[0]["items"].size(), 2U) << "read once at the next start";
}

// The selection lives through a chapter step; what it kept from the chapter before is no verse of
// the chapter on show, and is not marked there under its number.
TEST(MarkPage, MarksOnlyTheVersesChosenInTheChapterOnShow) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(3);
  app.play("tap Buttoncompartilhar\ntap Textcomp1\nkey right");  // the open bar covers the arrows
  app.finish_build();
  app.play("tap Textcomp3\ntap ButtonDestacar\ntap CorDestaque0\nframes 1");

  const nlohmann::json expected = nlohmann::json::parse(R"([{"chapter": 4, "verse": 3, "colour": 0, "note": ""}])");
  nlohmann::json marks = reader::destaque::items();
  for (auto& mark : marks) mark.erase("time");
  EXPECT_EQ(marks, expected);
  EXPECT_FALSE(app.get("Textcomp1").get<player::Image>().enabled());
}

}  // namespace
