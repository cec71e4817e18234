#include "Stage.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <variant>

#include "player/Object.hpp"

namespace player_test {

using player::LogLevel;
using player::PointerEvent;

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "genesis-player-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

float GridMetrics::preferred_height(const text::TextStyle& style, std::string_view text, float width) {
  const float per_line = std::max(1.0F, std::floor(width / style.size));
  const float lines = std::max(1.0F, std::ceil(static_cast<float>(text.size()) / per_line));
  return lines * style.size;
}

Stage::Stage()
    : log_([this](LogLevel level, std::string_view line) {
        log_lines.push_back({level, std::string(line)});
      }),
      settings_(scratch_.path() / "settings.json", log_),
      player_(std::make_unique<player::Player>(player::Player::Setup{designs_, registry_, metrics_, settings_, log_})) {
  designs_.add_file("assets.json", R"({"fonts":{},"materials":{},"sprites":{}})");
  add_probe_class("Probe");
  add_probe_class("Keeper");
}

Stage::~Stage() = default;

void Stage::add_probe_class(std::string name) {
  registry_.add(std::move(name), [this] { return std::make_unique<Probe>(*this); });
}

void Stage::add_screen(std::string_view name, std::string_view objects) {
  const std::string file = std::string(name) + ".json";
  designs_.add_file(file, R"({"screen":")" + std::string(name) + R"(","objects":)" + std::string(objects) + "}");
}

player::Player& Stage::start(std::string_view screen) {
  player_->start(screen);
  return *player_;
}

void Stage::tick(const player::FrameInput& input, float frame_time) { player_->tick(input, frame_time); }

void Stage::click(player::Vec2 at) { tick(pointer({press(at), release(at)})); }

std::vector<std::string> Stage::errors() const {
  std::vector<std::string> errors;
  for (const LogLine& line : log_lines) {
    if (line.level == LogLevel::error) errors.push_back(line.text);
  }
  return errors;
}

void Probe::preset(std::string_view field, const player::FieldValue& value) {
  if (field == "tag" && std::holds_alternative<std::string>(value)) {
    tag_ = std::get<std::string>(value);
    return;
  }
  if (field == "needs" && std::holds_alternative<std::string>(value)) {
    needs_ = std::get<std::string>(value);
    return;
  }
  Controller::preset(field, value);
}

std::vector<std::string_view> Probe::required_objects() const {
  if (needs_.empty()) return {};
  return {needs_};
}

void Probe::step(const char* name, std::function<void(Probe&)> Hooks::*hook) {
  const std::string who = tag();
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
