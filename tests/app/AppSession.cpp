/*
 * Starts the reader app in a headless host and drives it for tests. The constructors meet in
 * start(), which ties the log and the services to the session's own recorders. A test then plays
 * script lines, whose events come back as parsed JSON, or ticks the player directly; both ways end
 * each frame in the same callback. The free functions turn objects, colours and log text into
 * values a test can compare.
 */
#include "AppSession.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "ReaderApp.hpp"
#include "app/reader/pagina2.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "platform/headless/Script.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

AppSession::AppSession(const std::filesystem::path& data_directory)
    : AppSession(data_directory, [](host::Host::Setup&) {}) {}

AppSession::AppSession(const std::filesystem::path& data_directory,
                       const std::function<void(host::Host::Setup&)>& adjust) {
  start(data_directory, adjust, nullptr);
}

AppSession::AppSession(const std::filesystem::path& data_directory, std::unique_ptr<player::AdClient> ads) {
  start(
      data_directory, [](host::Host::Setup&) {}, std::move(ads));
}

// The order matters: adjust runs once the defaults are in place, so it can replace or wrap a
// service, and before the setup moves into the host. The ad client goes in before start(), which
// then already finds it.
void AppSession::start(const std::filesystem::path& data_directory,
                       const std::function<void(host::Host::Setup&)>& adjust, std::unique_ptr<player::AdClient> ads) {
  host::Host::Setup setup;
  setup.app = genesis::reader_app();
  setup.data_directory = data_directory;
  setup.log = log_.sink();
  setup.services = platform::HeadlessRunner::services(output_);
  adjust(setup);
  host_ = std::make_unique<host::Host>(std::move(setup));
  if (ads) {
    host_->services().ads = std::move(ads);
  } else {
    adnetwork::NetworkSettings network;
    network.ad_seconds = 1.0F;
    platform::HeadlessRunner::add_ad_network(*host_, network, output_);
  }
  host_->start();
}

AppSession::~AppSession() = default;

std::vector<nlohmann::json> AppSession::play(std::string_view script) {
  // Emptying the buffer first limits the answer to this script's events.
  events_.str("");
  platform::HeadlessRunner runner(*host_, 60.0F, output_);
  runner.observe_frames(after_each_frame_);
  runner.run(platform::Script::parse(script));
  std::vector<nlohmann::json> events;
  std::istringstream lines(events_.str());
  // Each line must be one whole JSON value; parse throws on anything else, a blank line included.
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

void AppSession::tick(const player::FrameInput& input, float seconds) {
  player().tick(input, seconds);
  if (after_each_frame_) after_each_frame_();
}

void AppSession::frames(int count) {
  for (int i = 0; i < count; ++i) tick();
}

void AppSession::open_chapter(int number) {
  play("wait 8");
  show_chapter_button(number);
  play("tap Button" + std::to_string(number));
  ASSERT_EQ(player().active_screen_name(), "pagina1");
  finish_build();
}

void AppSession::show_chapter_button(int number) {
  const player::Object& button = get("Button" + std::to_string(number));
  const player::Rect list = world_box(get("Scroll View"));
  // Tries five positions from one end to the other. The tick lets the new value take effect before
  // the button's centre is measured.
  for (const float value : {1.0F, 0.75F, 0.5F, 0.25F, 0.0F}) {
    get("Scrollbarlate").get<player::Scrollbar>().set_value(value);
    tick();
    if (list.contains(button.rect().world_center())) return;
  }
  FAIL() << "Button" << number << " cannot be brought into the chapter list's view";
}

void AppSession::finish_build() {
  // Stops at the first idle frame, after eight at the latest; a build already at rest costs no
  // tick here.
  for (int i = 0; i < 8 && reader::pagina2::fram != reader::pagina2::idle; ++i) tick();
  ASSERT_EQ(reader::pagina2::fram, reader::pagina2::idle) << "the build did not come to rest";
  tick();  // the layout pass settles the shown column
}

player::Scrollbar& AppSession::reading_bar() { return get("PanelScroolView").get_in_subtree<player::Scrollbar>(); }

void AppSession::scroll_to(float value) {
  reading_bar().set_value(value);
  tick();
}

float float_from(const std::string& text) {
  float value = 0.0F;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both checks are needed: "1.5x" converts without an error but stops before the x.
  EXPECT_TRUE(result.ec == std::errc{} && result.ptr == text.data() + text.size()) << "not a float: " << text;
  return value;
}

player::Rect world_box(const player::Object& object) {
  const player::Rect local = object.rect().local_rect();
  const player::Affine world = object.rect().world_matrix();
  const player::Vec2 a = world.apply({local.x, local.y});
  const player::Vec2 b = world.apply({local.x + local.width, local.y + local.height});
  // A negative scale swaps the corners, so the smaller coordinate becomes the origin: x at 10 and
  // -30 gives origin -30 and width 40.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

namespace {

// Undoes the sRGB curve, which is a straight line near black: 0.5 becomes about 0.214.
float linear(float component) {
  return component <= 0.04045F ? component / 12.92F : std::pow((component + 0.055F) / 1.055F, 2.4F);
}

float luminance(player::Color c) { return 0.2126F * linear(c.r) + 0.7152F * linear(c.g) + 0.0722F * linear(c.b); }

}  // namespace

// The order of the colours makes no difference. White on black gives 1.05 / 0.05 = 21, equal
// colours give 1.
float contrast(player::Color a, player::Color b) {
  const float la = luminance(a);
  const float lb = luminance(b);
  return (std::max(la, lb) + 0.05F) / (std::min(la, lb) + 0.05F);
}

namespace {

// Adds a parent before its children. The prefix Button1 also finds Button10.
void collect(const player::Object& object, std::string_view prefix, std::vector<const player::Object*>& found) {
  if (object.name().starts_with(prefix)) found.push_back(&object);
  for (const auto& child : object.children()) collect(*child, prefix, found);
}

}  // namespace

std::vector<const player::Object*> objects_named_like(const player::Player& player, std::string_view prefix) {
  std::vector<const player::Object*> found;
  for (const auto& root : player.active_screen().roots()) collect(*root, prefix, found);
  return found;
}
