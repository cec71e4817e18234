#pragma once
// A headless script: one command a line; blank lines and lines starting with '#' are skipped,
// and so is a byte-order mark at its start. Parsing checks every line before anything runs, so
// a bad line stops the run at once.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "player/Input.hpp"
#include "player/Math.hpp"

namespace platform {

struct Command {
  enum class Kind {
    frames,
    wait,
    tap_name,
    tap_point,
    press,
    release,
    drag_points,
    drag_name,
    back_key,
    key,
    type,
    background,
    foreground,
    inspect,
    screen,
    state,
    marks,
    clipboard,
    shot,
    speech,
    quit,
    ad_close,
    ad_outcome,
  };
  Kind kind = Kind::frames;
  int line = 0;
  long count = 0;        // frames
  float seconds = 0.0F;  // wait, drag
  player::Vec2 from{};   // tap, press, release, drag
  player::Vec2 to{};     // drag: end point, or the distance for a named drag
  player::Key key{};     // key
  std::string text;      // a name, typed text, a file or an ad outcome
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Script {
 public:
  // The longest run a line may ask for: a frame count, and a time to wait or to drag over.
  static constexpr long most_frames = 1'000'000;
  static constexpr int most_seconds = 3600;

  // Throws ScriptError naming the line that cannot be parsed.
  static Script parse(std::string_view source);

  [[nodiscard]] const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

}  // namespace platform
