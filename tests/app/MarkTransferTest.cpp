// Marks taken along: the merge of another device's marks into the stored ones, and the program's
// --export-marks and --import-marks, run as a reader runs them, on a data directory of their own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/reader/MarkStore.hpp"
#include "player/Log.hpp"
#include "support/FileBytes.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using support::read_file;
using support::write_file;

using reader::MarkStore;

// Wraps mark objects in the format and version the store reads. The argument is pasted in as raw
// JSON: an empty string gives an empty list, several marks need commas between them, and a comma
// after the last one makes the file unparsable.
std::string marks_file(const std::string& marks) {
  return R"({"format": "genesis-marks", "version": 1, "marks": [)" + marks + "]}";
}

// Gives bare file names without their folder. directory_iterator promises no order, so a
// comparison with a list of more than one name would have to sort first.
std::vector<std::string> files_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// A status of -1 stands for a run that did not end by exiting, which no expected exit status
// matches.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The program with its arguments (each quoted), its exit status and what it wrote.
ProgramRun genesis(const std::filesystem::path& scratch, const std::vector<std::string>& arguments) {
  std::string command = std::string("'") + GENESIS_BINARY + "'";
  // The single quotes keep spaces and other shell characters in a path literal. An argument that
  // itself holds a single quote would end the quoting early, so none may be passed.
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  const std::filesystem::path out = scratch / "run.out";
  const std::filesystem::path err = scratch / "run.err";
  // std::system hands back only a status, so both streams go to files to be read afterwards. With
  // /dev/null as input, a read from standard input meets the end at once instead of waiting on the
  // terminal.
  command += " > '" + out.string() + "' 2> '" + err.string() + "' < /dev/null";
  const int status = std::system(command.c_str());
  ProgramRun run;
  // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256,
  // and WEXITSTATUS turns it back into 1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = read_file(out);
  run.err = read_file(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// A verse marked on both sides keeps the later mark whole; a tie keeps the stored one. A mark
// that is only newer, with the same colour and note, changes nothing a reader sees.
TEST(MarkMerge, KeepsTheLaterMarkOfAVerseMarkedOnBothSides) {
  using Mark = MarkStore::Mark;
  // One verse, 15:6, before and after a merge. Without a stored mark no file is written, so the
  // store starts from nothing.
  struct Case {
    const char* name;
    std::optional<Mark> stored;
    Mark incoming;
    Mark after;
    const char* outcome;  // added, changed or kept
  };
  // The last number of each mark is its time, and it alone decides which side wins. In the last
  // case the outcome is "kept" although the saved time moves from 10 to 20: the later mark is
  // stored, but not reported as a change.
  const std::vector<Case> cases{
      {"new_verse", {}, {1, "", 50}, {1, "", 50}, "added"},
      {"newer_replaces_colour_and_note", Mark{0, "antiga", 10}, {2, "nova", 20}, {2, "nova", 20}, "changed"},
      {"older_is_left_out", Mark{0, "antiga", 20}, {2, "nova", 10}, {0, "antiga", 20}, "kept"},
      {"tie_keeps_the_stored", Mark{0, "antiga", 20}, {2, "nova", 20}, {0, "antiga", 20}, "kept"},
      {"newer_colour_only", Mark{0, "nota", 10}, {3, "nota", 20}, {3, "nota", 20}, "changed"},
      {"newer_note_only", Mark{1, "", 10}, {1, "Abraão creu — ✓", 20}, {1, "Abraão creu — ✓", 20}, "changed"},
      {"newer_highlight_taken_off", Mark{1, "nota", 10}, {{}, "nota", 20}, {{}, "nota", 20}, "changed"},
      {"newer_but_the_same", Mark{1, "nota", 10}, {1, "nota", 20}, {1, "nota", 20}, "kept"},
  };
  const support::ScratchDirectory data;
  const player::Log quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = data.path() / MarkStore::file_name;
    // The cases share one directory. A case without a stored mark writes no file and would
    // otherwise load what the case before it saved.
    std::filesystem::remove(file);
    if (c.stored) {
      // Both branches are made json values so that the conditional has a single type; a mark
      // without a highlight is written as null.
      nlohmann::json colour = c.stored->colour ? nlohmann::json(*c.stored->colour) : nlohmann::json(nullptr);
      // Each inner pair begins with a string, so nlohmann::json builds an object from the list,
      // not an array of arrays.
      write_file(
          file,
          marks_file(nlohmann::json{
              {"chapter", 15}, {"verse", 6}, {"colour", colour}, {"note", c.stored->note}, {"time", c.stored->time}}
                         .dump()));
    }
    MarkStore store(file, quiet);

    // Verse 1:1 is in no stored file, so it is added in every case, whatever happens to 15:6.
    const MarkStore::Merged merged = store.merge({{{15, 6}, c.incoming}, {{1, 1}, {0, "", 5}}});

    // Since 1:1 always accounts for one addition, only a second one means that 15:6 was added too.
    // For "older_is_left_out" the result is one added, none changed and one kept, which reads as
    // "kept".
    const std::string outcome = merged.added.size() == 2 ? "added" : !merged.changed.empty() ? "changed" : "kept";
    EXPECT_EQ(outcome, c.outcome);
    // Each of the two incoming verses must be counted exactly once. The first two groups list
    // verses, while kept is just a number.
    EXPECT_EQ(merged.added.size() + merged.changed.size() + merged.kept, 2U);
    // A second store reads the file while the first is still alive, so merge itself must have
    // saved before returning.
    EXPECT_EQ(MarkStore(file, quiet).marks().at({15, 6}), c.after) << "as saved";
    EXPECT_EQ(MarkStore(file, quiet).marks().at({1, 1}), (Mark{0, "", 5})) << "the other verse is added";
  }
}

// Each name stands for one device's data directory under a common scratch directory, which is new
// for each test. The tests create these directories themselves. The captured output of a run lands
// beside them, not inside, so it never shows up in a listing of a device's files.
class MarkTransfer : public ::testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path data(const char* name) const { return scratch_.path() / name; }
  [[nodiscard]] std::filesystem::path stored(const char* name) const { return data(name) / MarkStore::file_name; }

  support::ScratchDirectory scratch_;
};

// What one device exported, another takes in beside its own marks, and says what it did.
TEST_F(MarkTransfer, AnExportedFileMergesIntoAnotherDevicesMarks) {
  std::filesystem::create_directories(data("phone"));
  std::filesystem::create_directories(data("tablet"));
  // The three verses meet the tablet's marks in three ways: 1:1 is on the phone only, 22:2 is
  // later on the phone (300 against 200), and 50:26 is later on the tablet (400 against 100).
  write_file(stored("phone"),
             marks_file(R"({"chapter": 1, "verse": 1, "colour": 0, "note": "No princípio", "time": 300},)"
                        R"({"chapter": 22, "verse": 2, "colour": null, "note": "Isaque\nMoriá", "time": 300},)"
                        R"({"chapter": 50, "verse": 26, "colour": 3, "note": "", "time": 100})"));
  write_file(stored("tablet"), marks_file(R"({"chapter": 22, "verse": 2, "colour": 1, "note": "", "time": 200},)"
                                          R"({"chapter": 50, "verse": 26, "colour": 2, "note": "", "time": 400})"));
  const std::filesystem::path taken = scratch_.path() / "marcas-do-telefone.json";

  const ProgramRun exported = genesis(scratch_.path(), {"--data-dir", data("phone"), "--export-marks", taken});
  // The import below needs the exported file, so a failed export ends the test here with the
  // program's own message.
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "marks exported to " + taken.string() + ": 3 marked verses\n");
  // Parsed marks are compared, not bytes, so the export may lay out its JSON differently from the
  // stored file.
  EXPECT_EQ(MarkStore::parse_file(taken), MarkStore::parse_file(stored("phone")));

  const ProgramRun imported = genesis(scratch_.path(), {"--data-dir", data("tablet"), "--import-marks", taken});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "marks imported from " + taken.string() +
                              ": 1 added (Gênesis 1:1), 1 changed (Gênesis 22:2), 1 left as stored\n");
  EXPECT_EQ(imported.err, "");
  // The winning mark is taken whole: 22:2 loses the tablet's colour 1 because the phone's later
  // mark has none. Times stay those of the marks, not of the import.
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"chapter": 1, "verse": 1, "colour": 0, "note": "No princípio", "time": 300},
    {"chapter": 22, "verse": 2, "colour": null, "note": "Isaque\nMoriá", "time": 300},
    {"chapter": 50, "verse": 26, "colour": 2, "note": "", "time": 400}])");
  EXPECT_EQ(MarkStore(stored("tablet"), player::Log()).items(), expected);

  // Importing the same file again changes nothing: 1:1 and 22:2 now tie at 300, and 50:26 is still
  // older than the stored mark.
  const ProgramRun again = genesis(scratch_.path(), {"--data-dir", data("tablet"), "--import-marks", taken});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "marks imported from " + taken.string() + ": 0 added, 0 changed, 3 left as stored\n");
}

// A file that is not a marks file is refused whole, with the reason, and nothing stored moves.
TEST_F(MarkTransfer, RefusesAFileThatIsNotAMarksFileAndChangesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: no file at all
    const char* reason;
  };
  // A valid mark placed ahead of the bad one shows that a single fault refuses the entire file. It
  // ends in a comma so that another mark can follow.
  const std::string good = R"({"chapter": 2, "verse": 7, "colour": 1, "note": "", "time": 9},)";
  // The range cases sit just past their limits, such as 2001 characters where 2000 fit. "torn"
  // cuts after 60 characters, eight into the first mark; "verse_twice" repeats 2:7 and drops the
  // final comma so that the JSON still parses.
  const std::vector<Case> cases{
      {"missing", {}, "there is no such file"},
      {"not_json", "Gênesis 1:1 No princípio", "parse error"},
      {"torn", marks_file(good).substr(0, 60), "parse error"},
      {"settings_file", R"({"ints": {"capitulo": 3}, "floats": {}})", "it is not a marks file"},
      {"unknown_version", R"({"format": "genesis-marks", "version": 2, "marks": []})", "its version 2 is not 1"},
      {"marks_not_a_list", R"({"format": "genesis-marks", "version": 1, "marks": {}})", "is not a list"},
      {"colour_past_the_four", marks_file(good + R"({"chapter": 1, "verse": 1, "colour": 4, "note": "", "time": 1})"),
       "\"colour\""},
      {"chapter_past_the_book", marks_file(good + R"({"chapter": 51, "verse": 1, "colour": 0, "note": "", "time": 1})"),
       "\"chapter\""},
      {"verse_past_its_chapter",
       marks_file(good + R"({"chapter": 1, "verse": 32, "colour": 0, "note": "", "time": 1})"),
       "verse 32 of chapter 1, which has 31 verses"},
      {"note_not_a_text", marks_file(good + R"({"chapter": 1, "verse": 1, "colour": 0, "note": 7, "time": 1})"),
       "\"note\""},
      {"note_past_2000_characters",
       marks_file(good + R"({"chapter": 1, "verse": 1, "colour": 0, "note": ")" + std::string(2001, 'a') +
                  R"(", "time": 1})"),
       "longer than 2000 characters"},
      {"time_not_whole", marks_file(good + R"({"chapter": 1, "verse": 1, "colour": 0, "note": "", "time": 1.5})"),
       "\"time\""},
      {"empty_mark", marks_file(good + R"({"chapter": 1, "verse": 1, "colour": null, "note": "", "time": 1})"),
       "neither a colour nor a note"},
      {"verse_twice", marks_file(good + good.substr(0, good.size() - 1)), "marked twice"},
  };
  std::filesystem::create_directories(data("reader"));
  const std::string before = marks_file(R"({"chapter": 3, "verse": 15, "colour": 2, "note": "", "time": 5})");
  write_file(stored("reader"), before);
  const std::filesystem::path offered = scratch_.path() / "offered.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's file, so that a case without bytes really offers a path where
    // nothing exists.
    std::filesystem::remove(offered);
    if (c.bytes) write_file(offered, *c.bytes);

    const ProgramRun run = genesis(scratch_.path(), {"--data-dir", data("reader"), "--import-marks", offered});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(offered.string() + " is not a marks file that can be imported ("), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing imported"), std::string::npos) << run.err;
    // Compared byte for byte: even a rewrite holding the same mark in another layout would fail.
    EXPECT_EQ(read_file(stored("reader")), before);
    // No temporary or set-aside copy may be left beside the stored file either.
    EXPECT_EQ(files_in(data("reader")), std::vector<std::string>{MarkStore::file_name});
  }
}

// A stored file that cannot be used is set aside as at a start; its empty store is not exported
// as if it were the reader's marks.
TEST_F(MarkTransfer, ExportsNothingFromADamagedStoreAndKeepsTheTargetAsItWas) {
  std::filesystem::create_directories(data("reader"));
  // The JSON breaks off inside its first mark, so it cannot be parsed.
  write_file(stored("reader"), R"({"format": "genesis-marks", "version": 1, "marks": [{"chap)");
  const std::filesystem::path target = scratch_.path() / "export.json";
  // The target already has content, so an export that opened it for writing before checking the
  // store would be noticed.
  write_file(target, "an older export");

  const ProgramRun run = genesis(scratch_.path(), {"--data-dir", data("reader"), "--export-marks", target});

  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("set aside as"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no marks exported"), std::string::npos) << run.err;
  EXPECT_EQ(read_file(target), "an older export");
}

}  // namespace
