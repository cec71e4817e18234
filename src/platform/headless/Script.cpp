/*
 * Turns a script's text into a list of commands, or throws at the first line it cannot read, so a
 * half-parsed script is never returned. Script::parse cuts the text into lines, drops blank and
 * comment lines, and gives each remaining one to a LineParser, which splits it into words and
 * chooses a reader by the first. Numbers are read from those words, while typed text and most
 * names come from the raw line, so that the spaces inside them survive.
 */
#include "platform/headless/Script.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/adnetwork/NetworkSettings.hpp"
#include "player/KeyNames.hpp"

namespace platform {
namespace {

// The one definition of white space in a script, the C locale's: a line of nothing else is
// blank, and words are separated by any run of it.
bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && white(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !white(line[at])) ++at;
    // White space at the end of the line leaves nothing to read after it is skipped, and must not
    // add an empty word.
    if (at > start) words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  while (!s.empty() && white(s.back())) s.remove_suffix(1);
  return s;
}

// A line with its indentation and its line end taken off, and its trailing blanks kept: they
// belong to the text of a type command.
std::string_view front_trimmed(std::string_view s) {
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  // Takes off a single carriage return, the one left when a line ending in CR LF is cut at the LF.
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return s;
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Reads one line, which must hold at least one word because parse takes the first unchecked. The
// line is a view into the source, so the parser must not outlive that; text put into a command is
// copied.
class LineParser {
 public:
  LineParser(int number, std::string_view line) : number_(number), line_(line), words_(words_of(line)) {}

  Command parse() {
    const std::string& verb = words_.front();
    Command c;
    c.line = number_;
    if (verb == "frames") return with_count(c);
    if (verb == "wait")
      return with(
          c, Command::Kind::wait, [&] { c.seconds = seconds(1); }, 2);
    if (verb == "tap") {
      // Only two numbers and nothing more make a point: "tap 100 200" is a place, while "tap Level
      // 2" and "tap 7" are names.
      if (words_.size() == 3 && is_number(1) && is_number(2)) return point(c, Command::Kind::tap_point);
      return named(c, Command::Kind::tap_name);
    }
    if (verb == "press") return point(c, Command::Kind::press);
    if (verb == "release") return point(c, Command::Kind::release);
    if (verb == "drag") return drag(c);
    if (verb == "key") return key(c);
    if (verb == "type") return typed(c);
    if (verb == "background") return bare(c, Command::Kind::background);
    if (verb == "foreground") return bare(c, Command::Kind::foreground);
    if (verb == "inspect") return named(c, Command::Kind::inspect);
    if (verb == "screen") return bare(c, Command::Kind::screen);
    if (verb == "state") return bare(c, Command::Kind::state);
    if (verb == "marks") return bare(c, Command::Kind::marks);
    if (verb == "clipboard") return bare(c, Command::Kind::clipboard);
    if (verb == "shot") return named(c, Command::Kind::shot);
    if (verb == "speech") return named(c, Command::Kind::speech);
    if (verb == "quit") return bare(c, Command::Kind::quit);
    if (verb == "ad") return ad(c);
    if (verb == "ads") return ad_outcome(c);
    fail("unknown command \"" + verb + "\"");
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw ScriptError("script line " + std::to_string(number_) + ": " + why + ": " + std::string(line_));
  }

  [[nodiscard]] bool is_number(std::size_t at) const {
    float value = 0.0F;
    const std::string& word = words_[at];
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, which rules out "12px", and the value must be finite, which
    // rules out "inf" and "nan".
    return result.ec == std::errc{} && result.ptr == word.data() + word.size() && std::isfinite(value);
  }

  [[nodiscard]] float number(std::size_t at) const {
    // The range test comes first because is_number indexes the words without checking.
    if (at >= words_.size() || !is_number(at)) fail("expected a number as argument " + std::to_string(at));
    float value = 0.0F;
    std::from_chars(words_[at].data(), words_[at].data() + words_[at].size(), value);
    return value;
  }

  [[nodiscard]] float seconds(std::size_t at) const {
    const float value = number(at);
    if (value < 0.0F) fail("a time cannot be negative");
    if (value > static_cast<float>(Script::most_seconds)) {
      fail("a time is at most " + std::to_string(Script::most_seconds) + " seconds");
    }
    return value;
  }

  void expect_words(std::size_t count) const {
    // The count includes the command word itself, so the message takes one off.
    if (words_.size() != count) fail("expected " + std::to_string(count - 1) + " argument(s)");
  }

  // Checks the word count before calling read, so read may rely on its arguments being there.
  template <class F>
  Command with(Command& c, Command::Kind kind, F&& read, std::size_t count) {
    expect_words(count);
    c.kind = kind;
    read();
    return c;
  }

  Command with_count(Command& c) {
    expect_words(2);
    long value = 0;
    const std::string& word = words_[1];
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // A number too large for a long still has all its digits consumed, so it counts as whole and
    // gets the message about the limit, while "12x" does not. The minus test sends every negative
    // count, however large, to the other message.
    const bool whole = result.ptr == word.data() + word.size() && word.front() != '-';
    if (whole && (result.ec == std::errc::result_out_of_range || value > Script::most_frames)) {
      fail("a count is at most " + std::to_string(Script::most_frames) + " frames");
    }
    if (!whole || result.ec != std::errc{} || value < 0) fail("expected a whole number of frames");
    c.kind = Command::Kind::frames;
    c.count = value;
    return c;
  }

  Command point(Command& c, Command::Kind kind) {
    return with(
        c, kind,
        [&] {
          c.from = {number(1), number(2)};
        },
        3);
  }

  Command named(Command& c, Command::Kind kind) {
    // Taken from the raw line, so "tap  Play  now " gives "Play  now" with both inner spaces.
    const std::string_view rest = trimmed(line_.substr(line_.find(words_.front()) + words_.front().size()));
    if (rest.empty()) fail("expected a name");
    c.kind = kind;
    c.text = std::string(rest);
    return c;
  }

  Command drag(Command& c) {
    // The form is chosen by the number of words alone, so the name in a named drag must be a
    // single word. "drag Big ball 0 50 1" has six words and fails because "Big" is not a number.
    if (words_.size() == 6) {
      c.kind = Command::Kind::drag_points;
      c.from = {number(1), number(2)};
      c.to = {number(3), number(4)};
      c.seconds = seconds(5);
      return c;
    }
    if (words_.size() == 5) {
      c.kind = Command::Kind::drag_name;
      c.text = words_[1];
      c.to = {number(2), number(3)};
      c.seconds = seconds(4);
      return c;
    }
    fail("expected drag X1 Y1 X2 Y2 SECONDS or drag NAME DX DY SECONDS");
  }

  Command key(Command& c) {
    expect_words(2);
    // The back key has its own flag in the frame's input and is not a player::Key, so it is
    // handled before the lookup by name.
    if (words_[1] == "back") {
      c.kind = Command::Kind::back_key;
      return c;
    }
    const std::optional<player::Key> key = player::key_from_lower_case_name(words_[1]);
    if (!key) fail("unknown key \"" + words_[1] + "\"");
    c.kind = Command::Kind::key;
    c.key = *key;
    return c;
  }

  Command typed(Command& c) {
    const std::size_t at = line_.find("type") + 4;
    std::string_view rest = line_.substr(at);
    // Only one separator is removed: "type  hi" types " hi" with a leading space, and "type" alone
    // types an empty text.
    if (!rest.empty() && white(rest.front())) rest.remove_prefix(1);
    c.kind = Command::Kind::type;
    c.text = std::string(rest);
    return c;
  }

  Command ad(Command& c) {
    if (words_.size() != 2 || words_[1] != "close") fail("expected ad close");
    c.kind = Command::Kind::ad_close;
    return c;
  }

  Command ad_outcome(Command& c) {
    // Checked here so that a wrong word stops the script before it runs, and so that
    // set_ad_outcome can look the word up again without a check.
    if (words_.size() != 2 || !adnetwork::outcome_named(words_[1])) fail("expected ads fill|nofill|error|showfail");
    c.kind = Command::Kind::ad_outcome;
    c.text = words_[1];
    return c;
  }

  Command bare(Command& c, Command::Kind kind) {
    expect_words(1);
    c.kind = kind;
    return c;
  }

  int number_;
  std::string_view line_;
  std::vector<std::string> words_;
};

// The line as a message shows it: a NUL would end the message early.
std::string shown(std::string_view line) {
  std::string out;
  for (const char c : line) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}

}  // namespace

Script Script::parse(std::string_view source) {
  Script script;
  // The mark is not white space, so if kept it would stick to the first word and make it an
  // unknown command.
  if (source.starts_with(byte_order_mark)) source.remove_prefix(byte_order_mark.size());
  int number = 0;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    // A last line without a line feed takes all that is left, and the empty view then ends the
    // loop.
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    // Skipped lines are counted too, so the number in an error is the line's place in the script.
    ++number;
    // Tested before comments are skipped, so a NUL is refused even in a comment.
    if (line.find('\0') != std::string_view::npos) {
      throw ScriptError("script line " + std::to_string(number) + ": a NUL character in the line: " + shown(line));
    }
    const std::string_view content = trimmed(line);
    // The first character that is not white space decides, so an indented '#' starts a comment but
    // "type #1" does not.
    if (content.empty() || content.front() == '#') continue;
    // Passes the line and not content, whose trailing blanks are already gone.
    script.commands_.push_back(LineParser(number, front_trimmed(line)).parse());
  }
  return script;
}

}  // namespace platform
