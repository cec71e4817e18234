#pragma once
// A host whose app is design data written in the test, with text heights a test can work out,
// and a probe controller that writes each of its steps to a trace and runs whatever the test
// hooked on it.

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.hpp"
#include "player/Controller.hpp"
#include "player/Input.hpp"
#include "player/Math.hpp"
#include "player/Player.hpp"
#include "player/TextMetrics.hpp"
#include "player/scene/Object.hpp"
#include "support/LogRecorder.hpp"
#include "support/ScratchDirectory.hpp"

namespace player_test {

using support::ScratchDirectory;

// Every character as wide as the font size, every line as high: heights a test can work out.
class GridMetrics final : public player::TextMetrics {
 public:
  [[nodiscard]] float preferred_height(const text::TextStyle& style, std::string_view text, float width) override;
};

class Probe;

struct Hooks {
  std::function<void(Probe&)> load;
  std::function<void(Probe&)> create;
  std::function<void(Probe&)> frame;
};

class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Probes answer to "Probe" and "Keeper"; a test may add class names of its own.
  void add_probe_class(std::string name);
  // Adds the screen `name` with these objects (a JSON array).
  void add_screen(std::string_view name, std::string_view objects);
  // The same, kept to be read once the first screen is built (DesignLibrary::add_file_later).
  void add_screen_later(std::string_view name, std::string_view objects);
  player::Player& start(std::string_view screen);
  void tick(const player::FrameInput& input = {}, float frame_time = 1.0F / 60.0F);
  // A press and a release at one point, in one frame.
  void click(player::Vec2 at);

  [[nodiscard]] player::Player& player() const { return host_->player(); }
  [[nodiscard]] std::vector<std::string> errors() const { return log_.errors(); }

  // Probe steps as "<tag>.load", "<tag>.create", "<tag>.frame".
  std::vector<std::string> trace;
  // By probe tag.
  std::map<std::string, Hooks, std::less<>> hooks;

 private:
  // Names and contents of the files kept for later, which the library reads where they are.
  std::deque<std::string> later_files_;
  ScratchDirectory scratch_;
  support::LogRecorder log_;
  std::unique_ptr<host::Host> host_;
};

// Its "tag" field names it in the trace and in `hooks` (the object's name when it has none); its
// "needs" field names an object that its screen must have.
class Probe final : public player::Controller {
 public:
  explicit Probe(Stage& stage) : stage_(stage) {}

  void on_load() override { step("load", &Hooks::load); }
  void on_create() override { step("create", &Hooks::create); }
  void on_frame() override { step("frame", &Hooks::frame); }
  void preset(std::string_view field, const player::FieldValue& value) override;
  [[nodiscard]] std::vector<std::string_view> required_objects() const override;

  [[nodiscard]] std::string tag() const { return tag_.empty() ? object().name() : tag_; }
  void listen_to(player::Button& button, std::function<void()> call) const { listen(button, std::move(call)); }

 private:
  void step(const char* name, std::function<void(Probe&)> Hooks::*hook);

  Stage& stage_;
  std::string tag_;
  std::string needs_;
};

player::FrameInput pointer(std::vector<player::PointerEvent> events);
player::PointerEvent press(player::Vec2 at);
player::PointerEvent move(player::Vec2 at);
player::PointerEvent release(player::Vec2 at);

}  // namespace player_test
