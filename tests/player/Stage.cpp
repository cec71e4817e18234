/*
 * Builds a host around design data held in strings and drives its player frame by frame. A test
 * adds screens, calls start, then ticks; the host creates Probe controllers through the factories
 * registered here, and these report each step to the stage's trace before they run the test's
 * hook.
 */
#include "Stage.hpp"

#include <cmath>
#include <variant>

#include "player/scene/Object.hpp"
#include "support/TestHost.hpp"

namespace player_test {

using player::PointerEvent;

// Size 10, width 100 and 25 bytes give 10 per line, so 3 lines and a height of 30. Empty text
// still takes one line, and a narrow width still fits one character.
float GridMetrics::preferred_height(const text::TextStyle& style, std::string_view text, float width) {
  const float per_line = std::max(1.0F, std::floor(width / style.size));
  const float lines = std::max(1.0F, std::ceil(static_cast<float>(text.size()) / per_line));
  return lines * style.size;
}

Stage::Stage() {
  host::AppDefinition app;
  app.designs = [] {
    player::DesignLibrary designs;
    designs.add_file("assets.json", R"({"fonts":{},"materials":{},"sprites":{}})");
    return designs;
  };
  host::Host::Setup setup = support::setup(std::move(app), scratch_, &log_);
  setup.metrics = std::make_unique<GridMetrics>();
  host_ = std::make_unique<host::Host>(std::move(setup));
  add_probe_class("Probe");
  add_probe_class("Keeper");
}

Stage::~Stage() = default;

void Stage::add_probe_class(std::string name) {
  // The factory keeps `this`, one reason why a Stage cannot be copied.
  host_->controllers().add(std::move(name), [this] { return std::make_unique<Probe>(*this); });
}

void Stage::add_screen(std::string_view name, std::string_view objects) {
  const std::string file = std::string(name) + ".json";
  host_->designs().add_file(file,
                            R"({"screen":")" + std::string(name) + R"(","objects":)" + std::string(objects) + "}");
}

void Stage::add_screen_later(std::string_view name, std::string_view objects) {
  // A deque keeps references to its elements valid when more are appended, which the library
  // relies on.
  const std::string& file = later_files_.emplace_back(std::string(name) + ".json");
  const std::string& content =
      later_files_.emplace_back(R"({"screen":")" + std::string(name) + R"(","objects":)" + std::string(objects) + "}");
  host_->designs().add_file_later(file, content);
}

player::Player& Stage::start(std::string_view screen) {
  host_->start(screen);
  return player();
}

void Stage::tick(const player::FrameInput& input, float frame_time) { player().tick(input, frame_time); }

void Stage::click(player::Vec2 at) { tick(pointer({press(at), release(at)})); }

void Probe::preset(std::string_view field, const player::FieldValue& value) {
  if (field == "tag" && std::holds_alternative<std::string>(value)) {
    tag_ = std::get<std::string>(value);
    return;
  }
  if (field == "needs" && std::holds_alternative<std::string>(value)) {
    needs_ = std::get<std::string>(value);
    return;
  }
  // Other fields, or these two with a value that is not text, go to the base class.
  Controller::preset(field, value);
}

std::vector<std::string_view> Probe::required_objects() const {
  if (needs_.empty()) return {};
  // The view points into needs_, so it holds only while the probe lives and the field is
  // unchanged.
  return {needs_};
}

void Probe::step(const char* name, std::function<void(Probe&)> Hooks::*hook) {
  const std::string who = tag();
  // Traced before the lookup, so steps without a hook show up too.
  stage_.trace.push_back(who + "." + name);
  const auto found = stage_.hooks.find(who);
  if (found == stage_.hooks.end()) return;
  // A copy: the hook may change the hooks.
  const std::function<void(Probe&)> call = found->second.*hook;
  if (call) call(*this);
}

player::FrameInput pointer(std::vector<PointerEvent> events) {
  player::FrameInput input;
  input.pointer = std::move(events);
  return input;
}

PointerEvent press(player::Vec2 at) { return {PointerEvent::Kind::press, at}; }
PointerEvent move(player::Vec2 at) { return {PointerEvent::Kind::move, at}; }
PointerEvent release(player::Vec2 at) { return {PointerEvent::Kind::release, at}; }

}  // namespace player_test
