// The reader's highlights: the store's file (a round trip, and files it cannot use set aside with
// their bytes kept), toggling a colour on a set of verses, and the page and the share through the
// selection bar's "Destacar" row.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/reader/MarkStore.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/nota.hpp"
#include "app/reader/pagina2.hpp"
#include "player/Log.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"
#include "support/FileBytes.hpp"
#include "support/LogRecorder.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using support::read_file;
using support::write_file;

using reader::MarkStore;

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

// Notes on the page: "Nota" opens the first verse chosen; "Salvar" keeps the field, whose text
// stands beside the verse as a mark; an edit replaces it, and an empty field deletes it (and the
// mark, unless a colour keeps it).
TEST(MarkNote, SavesEditsAndDeletesTheNoteOfTheFirstChosenVerse) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(3);
  app.play("tap Buttoncompartilhar\ntap Textcomp4\ntap Textcomp2\ntap ButtonNota\nframes 1");
  EXPECT_TRUE(reader::pagina2::compartdict.empty()) << "the selection ends";
  EXPECT_EQ(app.get("RefNota").get<player::Text>().text(), "Gênesis 3:4");
  EXPECT_EQ(app.get("VersoNota").get<player::Text>().text(), "Então a serpente disse à mulher: Não morrereis;");
  EXPECT_TRUE(app.get("CampoNota").get<player::TextField>().focused());

  app.play("type Uma nota, ação\nkey enter\ntype e coração\ntap ButtonSalvarNota\nframes 1");
  EXPECT_EQ(reader::destaque::marcas->note(3, 4), "Uma nota, ação\ne coração");
  EXPECT_FALSE(app.get("CampoNota").get<player::TextField>().focused());
  EXPECT_EQ(app.get("Textcomp4").children().front()->name(), reader::nota::mark_name);
  EXPECT_EQ(objects_named_like(app.player(), reader::nota::mark_name).size(), 1U);

  // A tap on the mark opens the note as it was kept; closing keeps nothing typed since.
  app.play("tap NotaVerso\nframes 1");
  EXPECT_EQ(app.get("CampoNota").get<player::TextField>().text(), "Uma nota, ação\ne coração");
  app.play("type perdido\ntap ButtonFecharNota\nframes 1");
  EXPECT_EQ(reader::destaque::marcas->note(3, 4), "Uma nota, ação\ne coração");

  app.play("tap NotaVerso\nframes 1\nkey backspace\nkey backspace\ntap ButtonSalvarNota\nframes 1");
  EXPECT_EQ(reader::destaque::marcas->note(3, 4), "Uma nota, ação\ne coraç");

  app.play("tap Buttoncompartilhar\ntap Textcomp4\ntap ButtonDestacar\ntap CorDestaque1\nframes 1");
  app.play("tap NotaVerso\nframes 1");
  app.get("CampoNota").get<player::TextField>().set_text("");
  app.play("tap ButtonSalvarNota\nframes 1");
  EXPECT_TRUE(objects_named_like(app.player(), reader::nota::mark_name).empty());
  nlohmann::json marks = reader::destaque::items();
  ASSERT_EQ(marks.size(), 1U) << "the colour keeps the mark";
  EXPECT_EQ(marks[0]["note"], "");
  EXPECT_EQ(marks[0]["colour"], 1);

  app.play("tap Buttoncompartilhar\ntap Textcomp4\ntap ButtonDestacar\ntap CorDestaque1\nframes 1");
  EXPECT_TRUE(reader::destaque::items().empty()) << "neither colour nor note: no mark";
}

// The field and the store keep 2,000 characters, cut between two; the mark follows the verse's
// first line at every font size, in both looks.
TEST(MarkNote, KeepsTwoThousandCharactersAndMarksTheVerseAtEveryFontSize) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(1);
  std::string typed;
  for (int i = 0; i < 1999; ++i) typed += "a";
  typed += "çé";
  app.play("tap Buttoncompartilhar\ntap Textcomp1\ntap ButtonNota\nframes 1\ntype " + typed +
           "\ntap ButtonSalvarNota\nframes 1");
  const std::string& kept = reader::destaque::marcas->note(1, 1);
  EXPECT_EQ(kept, std::string(1999, 'a') + "ç");

  MarkStore store(data.path() / "outra.json", player::Log{});
  store.write_note(2, 1, std::string(2000, 'x') + "\U0001F600", 1);
  EXPECT_EQ(store.note(2, 1), std::string(2000, 'x'));
  store.write_note(2, 2, std::string(1999, 'x') + "\U0001F600" + "y", 1);
  EXPECT_EQ(store.note(2, 2), std::string(1999, 'x') + "\U0001F600");

  for (int size = 0; size < 7; ++size) {
    SCOPED_TRACE("font size " + std::to_string(reader::pagina2::fonte));
    const player::Object& verse = app.get("Textcomp1");
    const player::Object& mark = app.get(reader::nota::mark_name);
    ASSERT_EQ(mark.parent(), &verse);
    const player::Rect verse_box = world_box(verse);
    const player::Rect mark_box = world_box(mark);
    EXPECT_LT(mark_box.x + mark_box.width * 0.5F, verse_box.x) << "left of the number";
    const float first_line_middle = verse_box.y + verse_box.height - 0.6F * static_cast<float>(reader::pagina2::fonte);
    EXPECT_NEAR(mark_box.y + mark_box.height * 0.5F, first_line_middle, 1.0F);
    app.play("tap Buttonsize");
    app.finish_build();
  }
  app.play(
      "key back\nframes 2\ntap ButtonMenu\nwait 0.5\ntap ButtonNoturno\nframes 2\ndrag MenuPanel -400 0 0.2\nwait 0.5");
  app.open_chapter(1);
  EXPECT_FLOAT_EQ(app.get(reader::nota::mark_name).get<player::Text>().color().r, 0.941F) << "the dark look's pencil";
}

}  // namespace
