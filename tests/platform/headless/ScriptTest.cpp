/*
 * Feeds script text to the parser and checks the commands it returns, or the message of the error
 * it throws; no command is run. Each command carries its kind, its line in the source and the
 * fields its kind uses, such as seconds, a count, a point or a text. Line numbers count skipped
 * lines too, because errors name them to the script's writer. Accepted input is covered by single
 * tests, while refused input goes through one parameterised test that puts a bad line into an
 * otherwise good script.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/Script.hpp"

namespace {

using platform::Command;
using platform::Script;
using platform::ScriptError;

TEST(Script, SkipsBlankAndCommentLinesAndKeepsTheLineNumbers) {
  const Script script =
      Script::parse("# the splash\n\n   \nwait 8\r\n  # indented comment\ntap Button3\ntap 10 20.5\n");
  const auto& commands = script.commands();
  ASSERT_EQ(commands.size(), 3U);
  EXPECT_EQ(commands[0].kind, Command::Kind::wait);
  // The comment, the empty line and the line of blanks are 1 to 3, so wait is on 4. The indented
  // comment is 5, which puts the first tap on 6.
  EXPECT_EQ(commands[0].line, 4);
  EXPECT_EQ(commands[0].seconds, 8.0F);
  EXPECT_EQ(commands[1].kind, Command::Kind::tap_name);
  EXPECT_EQ(commands[1].text, "Button3");
  EXPECT_EQ(commands[1].line, 6);
  // Two numbers after tap make a point, where the single word above made a name.
  EXPECT_EQ(commands[2].kind, Command::Kind::tap_point);
  // Both values are exact in binary, so comparing floats for equality is sound here.
  EXPECT_EQ(commands[2].from, (player::Vec2{10.0F, 20.5F}));
}

// Editors leave vertical tabs and form feeds; the line trimming and the word splitting take the
// same white space, so such a line is blank and such a separator separates.
TEST(Script, TakesEveryKindOfWhiteSpaceAlikeAndSkipsAByteOrderMark) {
  // The escape for the mark's last byte ends only because w is not a hexadecimal digit. A first
  // command starting with a letter from a to f would be swallowed by it.
  const Script script = Script::parse("\xEF\xBB\xBFwait 1\n\v\n\f\n \v\f\t\r\n\f# comment\ntap\v10\f20\n\vscreen\f\n");
  const auto& commands = script.commands();
  ASSERT_EQ(commands.size(), 3U);
  // Had the byte order mark stayed in the word, wait would have been an unknown command.
  EXPECT_EQ(commands[0].kind, Command::Kind::wait);
  EXPECT_EQ(commands[1].kind, Command::Kind::tap_point);
  EXPECT_EQ(commands[1].from, (player::Vec2{10.0F, 20.0F}));
  EXPECT_EQ(commands[1].line, 6);
  EXPECT_EQ(commands[2].kind, Command::Kind::screen);
}

// The limits themselves are allowed. The table of bad lines below holds the values one past them,
// 1000001 frames and 3601 seconds.
TEST(Script, AcceptsTheLongestRunsItStates) {
  const Script script =
      Script::parse("frames " + std::to_string(Script::most_frames) + "\nwait " + std::to_string(Script::most_seconds) +
                    "\ndrag 0 0 1 1 " + std::to_string(Script::most_seconds) + "\n");
  ASSERT_EQ(script.commands().size(), 3U);
  EXPECT_EQ(script.commands()[0].count, Script::most_frames);
  EXPECT_EQ(script.commands()[1].seconds, static_cast<float>(Script::most_seconds));
}

// The length 22 is passed because a plain C string would end at the NUL: 9 characters for the
// first line, 10 up to the end of Button, then the NUL, the 3 and the newline. The octal escape
// takes three digits at most, so the 3 stays a character of its own.
TEST(Script, NamesALineWithANulCharacterAsSuch) {
  try {
    (void)Script::parse(std::string_view("frames 1\ntap Button\0003\n", 22));
    FAIL() << "parsed a NUL";
  } catch (const ScriptError& error) {
    // The NUL is shown as a backslash and a 0, so the message can be printed whole; the 3 after
    // them is the script's own.
    EXPECT_STREQ(error.what(), "script line 2: a NUL character in the line: tap Button\\03");
  }
}

TEST(Script, TypesTheTextAfterTheCommandExactlyBlanksIncluded) {
  // One blank after the command separates it from the text and the rest is kept, so two blanks, 7
  // and a blank give " 7 ". The carriage return belongs to the line end and is dropped, but the
  // tab before it stays.
  const Script script = Script::parse("type  7 \ntype \t7\t\r\n");
  ASSERT_EQ(script.commands().size(), 2U);
  EXPECT_EQ(script.commands()[0].text, " 7 ");
  EXPECT_EQ(script.commands()[1].text, "\t7\t");
}

TEST(Script, ReadsTheBackKeyApartFromTheKeysThatTheirLowerCaseNamesGive) {
  const Script script = Script::parse("key back\nkey left\nkey backspace\nkey enter\n");
  const auto& commands = script.commands();
  ASSERT_EQ(commands.size(), 4U);
  // Back has a kind of its own and no key value to check, so the loop below starts one command
  // later.
  EXPECT_EQ(commands[0].kind, Command::Kind::back_key);
  const player::Key keys[] = {player::Key::left, player::Key::backspace, player::Key::enter};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(commands[i + 1].kind, Command::Kind::key);
    EXPECT_EQ(commands[i + 1].key, keys[i]);
  }
}

TEST(Script, ReadsTheAdCommands) {
  const Script script = Script::parse("ad close\nads nofill\nads showfail\n");
  const auto& commands = script.commands();
  ASSERT_EQ(commands.size(), 3U);
  EXPECT_EQ(commands[0].kind, Command::Kind::ad_close);
  EXPECT_EQ(commands[1].kind, Command::Kind::ad_outcome);
  // The outcome is kept as the word written in the script.
  EXPECT_EQ(commands[1].text, "nofill");
  EXPECT_EQ(commands[2].text, "showfail");
}

// One refused line. The name becomes the test's name, and why is a part of the expected message,
// not the whole of it.
struct BadLine {
  const char* name;
  const char* line;
  const char* why;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndWhatIsWrongWithIt) {
  const BadLine& c = GetParam();
  // Two skipped lines and a valid one come first, so the bad line is on 4. The valid line after it
  // must not hide the error.
  const std::string source = std::string("# setup\n\nframes 1\n") + c.line + "\nframes 1\n";
  try {
    (void)Script::parse(source);
    // Without this a line that is wrongly accepted would pass, as the checks are all in the
    // handler.
    FAIL() << "parsed: " << c.line;
  } catch (const ScriptError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("script line 4"), std::string::npos) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    // The message must quote the line as written, so that it can be found in the script.
    EXPECT_NE(message.find(c.line), std::string::npos) << message;
  }
}

// Numbers too large are told apart from words that are no numbers: a frame count beyond 64 bits
// still gets the message about the most frames, not the one about a whole number. An infinite
// wait, though, counts as not a number. Key names are matched by case, so Left is refused where
// left is read.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(BadLine{"unknown_command", "jump 3", "unknown command \"jump\""},
                      BadLine{"frames_without_count", "frames", "expected 1 argument"},
                      BadLine{"wait_without_time", "wait", "expected 1 argument"},
                      BadLine{"tap_without_name", "tap", "expected a name"},
                      BadLine{"press_short_of_a_number", "press 10", "expected 2 argument"},
                      BadLine{"frames_not_a_number", "frames many", "whole number of frames"},
                      BadLine{"frames_fraction", "frames 2.5", "whole number of frames"},
                      BadLine{"frames_negative", "frames -2", "whole number of frames"},
                      BadLine{"wait_not_a_number", "wait soon", "expected a number"},
                      BadLine{"wait_not_finite", "wait inf", "expected a number"},
                      BadLine{"wait_negative", "wait -1", "cannot be negative"},
                      BadLine{"drag_negative_time", "drag 0 0 10 10 -0.5", "cannot be negative"},
                      BadLine{"drag_point_not_a_number", "drag 0 zero 10 10 1", "expected a number"},
                      BadLine{"unknown_key", "key space", "unknown key \"space\""},
                      BadLine{"key_in_design_spelling", "key Left", "unknown key \"Left\""},
                      BadLine{"screen_with_argument", "screen now", "expected 0 argument"},
                      BadLine{"frames_past_the_most", "frames 1000001", "at most 1000000 frames"},
                      BadLine{"frames_past_64_bits", "frames 99999999999999999999999", "at most 1000000 frames"},
                      BadLine{"frames_far_past_the_most", "frames 99999999999", "at most 1000000 frames"},
                      BadLine{"wait_past_the_most", "wait 1e12", "at most 3600 seconds"},
                      BadLine{"wait_past_frame_counting", "wait 1e20", "at most 3600 seconds"},
                      BadLine{"drag_past_the_most", "drag 0 0 10 10 1e9", "at most 3600 seconds"},
                      BadLine{"named_drag_past_the_most", "drag Button3 0 10 3601", "at most 3600 seconds"},
                      BadLine{"ad_without_close", "ad", "expected ad close"},
                      BadLine{"ads_unknown_outcome", "ads often", "expected ads fill|nofill"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
