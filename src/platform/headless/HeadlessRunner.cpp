/*
 * Drives the app from a parsed script: run hands each command to play, which turns it into input
 * for ticks of a fixed length or answers it with an event. Gestures are built from frame, where
 * the player is ticked, and its false on a quit request travels back through play to end the run.
 * A file that cannot be written only sets failed_, which becomes the exit code. The ad and speech
 * commands look in the host for the concrete classes created here, and report an event when they
 * find something else.
 */
#include "platform/headless/HeadlessRunner.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "host/Host.hpp"
#include "platform/adnetwork/SimulatedAdNetwork.hpp"
#include "platform/emulated/EmulatedAndroid.hpp"
#include "platform/headless/EventOutput.hpp"
#include "platform/headless/HeadlessClipboard.hpp"
#include "platform/headless/HeadlessUrlOpener.hpp"
#include "platform/speech/SilentOutput.hpp"
#include "platform/speech/SpeechWorker.hpp"
#include "platform/speech/SystemVoice.hpp"
#include "platform/speech/WavFile.hpp"
#include "player/Canvas.hpp"
#include "player/ColorJson.hpp"
#include "player/scene/Object.hpp"
#include "player/services/Clipboard.hpp"
#include "player/widgets/Widget.hpp"
#include "render/Picture.hpp"
#include "render/PngWriter.hpp"

namespace platform {
namespace {

using player::FrameInput;
using player::PointerEvent;
using player::Vec2;

// Each input carries a single pointer event, so a gesture takes at least one frame for each of its
// steps.
FrameInput pointer(PointerEvent::Kind kind, Vec2 at) {
  FrameInput input;
  input.pointer.push_back({kind, at});
  return input;
}

}  // namespace

// The callbacks and services hold output by reference, so it must outlive the services returned
// here.
player::Services HeadlessRunner::services(EventOutput& output) {
  player::Services services;
  services.clipboard = std::make_unique<HeadlessClipboard>(output);
  services.url_opener = std::make_unique<HeadlessUrlOpener>(output);
  // Without a system voice the speech slot is left alone, and write_speech then reports an error
  // and fails the run.
  if (auto voice = speech::system_voice()) {
    services.speech = std::make_unique<speech::SpeechWorker>(
        std::move(voice), std::make_unique<speech::SilentOutput>(), [&output](const player::Speech::Line& line) {
          output.emit({{"event", "speak"}, {"chapter", line.chapter}, {"verse", line.verse}, {"text", line.text}});
        });
  }
  services.bridge = std::make_unique<EmulatedAndroid>([&output](const SharedText& shared) {
    output.emit({{"event", "share"}, {"subject", shared.subject}, {"text", shared.text}});
  });
  return services;
}

void HeadlessRunner::add_ad_network(host::Host& host, const adnetwork::NetworkSettings& settings, EventOutput& output) {
  // The network takes the host's player, which does not exist yet when services() is called.
  host.services().ads = std::make_unique<adnetwork::SimulatedAdNetwork>(
      host.player(), settings, [&output](const nlohmann::json& event) { output.emit(event); });
}

int HeadlessRunner::run(const Script& script) {
  for (const Command& command : script.commands()) {
    // False means that the app asked to quit or that the script said quit. Either way the
    // remaining commands are dropped, and the exit code still depends on failed_ alone.
    if (!play(command)) {
      emit({{"event", "quit"}});
      break;
    }
  }
  return failed_ ? 1 : 0;
}

bool HeadlessRunner::play(const Command& c) {
  using Kind = Command::Kind;
  player::Player& player = host_.player();
  switch (c.kind) {
    case Kind::frames:
      return frames(c.count);
    case Kind::wait:
      // Rounded to the nearest frame: at 60 frames per second, 0.5 seconds is 30 frames, and a
      // wait shorter than half a frame plays none.
      return frames(std::lround(c.seconds / frame_time_));
    case Kind::tap_point:
      return tap(c.from);
    case Kind::tap_name: {
      player::Object* target = player.find(c.text);
      if (target == nullptr) {
        // A name that is not found is only reported. The script goes on and the exit code stays as
        // it was.
        emit({{"event", "tap"}, {"name", c.text}, {"found", false}});
        return true;
      }
      return tap(target->rect().world_center());
    }
    case Kind::press:
      // No release follows by itself, so a long press is written as press, wait, release.
      return frame(pointer(PointerEvent::Kind::press, c.from));
    case Kind::release:
      return frame(pointer(PointerEvent::Kind::release, c.from));
    case Kind::drag_points:
      return drag(c.from, c.to, c.seconds);
    case Kind::drag_name: {
      player::Object* target = player.find(c.text);
      if (target == nullptr) {
        emit({{"event", "drag"}, {"name", c.text}, {"found", false}});
        return true;
      }
      const Vec2 from = target->rect().world_center();
      // For a centre of (300, 500) and a distance of (0, -200), the drag ends at (300, 300).
      return drag(from, from + c.to, c.seconds);
    }
    case Kind::back_key: {
      FrameInput input;
      input.back_key = true;
      return frame(input);
    }
    case Kind::key: {
      FrameInput input;
      input.add_key(c.key);
      return frame(input);
    }
    case Kind::type: {
      FrameInput input;
      input.typed = c.text;
      return frame(input);
    }
    case Kind::background:
    case Kind::foreground: {
      const bool background = c.kind == Kind::background;
      // Written before the frame runs, so whatever the app reports in response comes after it in
      // the output.
      emit({{"event", "app_state"}, {"state", background ? "background" : "foreground"}});
      FrameInput input;
      input.app_state = background ? player::AppState::background : player::AppState::foreground;
      return frame(input);
    }
    case Kind::inspect:
      inspect(c.text);
      return true;
    case Kind::screen:
      emit({{"event", "screen"}, {"name", player.active_screen_name()}});
      return true;
    case Kind::state:
      emit({{"event", "state"}, {"fields", host_.state()}});
      return true;
    case Kind::marks:
      emit({{"event", "marks"}, {"items", host_.marks()}});
      return true;
    case Kind::clipboard:
      // This has the same form as the event HeadlessClipboard writes for a copy; a reader tells
      // them apart by their place in the output.
      emit({{"event", "clipboard"}, {"text", player.services().clipboard().text()}});
      return true;
    case Kind::shot:
      shot(c.text);
      return true;
    case Kind::speech:
      write_speech(c.text);
      return true;
    case Kind::quit:
      // Only stops the loop; run writes the quit event.
      return false;
    case Kind::ad_close:
      return close_ad();
    case Kind::ad_outcome:
      set_ad_outcome(c.text);
      return true;
  }
  return true;
}

// The order matters: the observer sees the finished tick, and sees it even for the frame in which
// the app asks to quit.
bool HeadlessRunner::frame(const FrameInput& input) {
  host_.player().tick(input, frame_time_);
  if (after_each_frame_) after_each_frame_();
  return !host_.player().quit_requested();
}

// A count of 0 plays nothing and answers true. A quit stops the loop at once, so the rest of the
// count is not played.
bool HeadlessRunner::frames(long count) {
  for (long i = 0; i < count; ++i) {
    if (!frame(FrameInput{})) return false;
  }
  return true;
}

// A finger's tap: down in one frame, up in the next.
bool HeadlessRunner::tap(Vec2 at) {
  // If the app quits on the press, the release is never sent.
  return frame(pointer(PointerEvent::Kind::press, at)) && frame(pointer(PointerEvent::Kind::release, at));
}

bool HeadlessRunner::drag(Vec2 from, Vec2 to, float seconds) {
  // At least one step, so a drag over 0 seconds still moves. At 60 frames per second, 0.1 seconds
  // gives 6 moves, and 8 frames with the press and the release.
  const long steps = std::max(1L, std::lround(seconds / frame_time_));
  if (!frame(pointer(PointerEvent::Kind::press, from))) return false;
  for (long i = 1; i <= steps; ++i) {
    // Counting from 1 makes the last t exactly 1, so the pointer has reached the end point before
    // it is released there.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (!frame(pointer(PointerEvent::Kind::move, from + (to - from) * t))) return false;
  }
  return frame(pointer(PointerEvent::Kind::release, to));
}

namespace {

adnetwork::SimulatedAdNetwork* simulated_network(host::Host& host) {
  // Null both when there is no ad service and when it is of another class, so callers must check.
  return dynamic_cast<adnetwork::SimulatedAdNetwork*>(host.services().ads.get());
}

}  // namespace

// A finger on the close control of the ad on the screen, through the player's hit-testing.
bool HeadlessRunner::close_ad() {
  adnetwork::SimulatedAdNetwork* network = simulated_network(host_);
  // A missing network and a network with no close point to offer are treated alike.
  const std::optional<Vec2> close = network != nullptr ? network->close_point() : std::nullopt;
  if (!close) {
    emit({{"event", "ad"}, {"what", "close"}, {"found", false}});
    return true;
  }
  return tap(*close);
}

void HeadlessRunner::set_ad_outcome(const std::string& outcome) {
  adnetwork::SimulatedAdNetwork* network = simulated_network(host_);
  if (network == nullptr) {
    emit({{"event", "ad"}, {"what", "outcome"}, {"found", false}});
    return;
  }
  // The optional can be read unchecked because the script parser only accepts words that
  // outcome_named knows.
  network->set_outcome(*adnetwork::outcome_named(outcome));
  emit({{"event", "ad"}, {"what", "outcome"}, {"outcome", outcome}});
}

void HeadlessRunner::inspect(const std::string& name) {
  const player::Object* object = host_.player().find(name);
  if (object == nullptr) {
    emit({{"event", "inspect"}, {"name", name}, {"found", false}});
    return;
  }
  const player::RectTransform& rect = object->rect();
  // Made an object from the start, so that an object without widgets is reported with {} and not
  // null.
  nlohmann::json widgets = nlohmann::json::object();
  for (const auto& widget : object->widgets()) widget->describe(widgets[widget->kind()]);
  emit({{"event", "inspect"},
        {"name", object->name()},
        {"found", true},
        {"active", object->active()},
        {"parent", object->parent() != nullptr ? nlohmann::json(object->parent()->name()) : nlohmann::json()},
        {"children", object->child_count()},
        {"local_position", player::to_json_value(rect.local_position())},
        {"anchored_position", player::to_json_value(rect.anchored_position())},
        {"size", player::to_json_value(rect.size())},
        {"world_center", player::to_json_value(rect.world_center())},
        {"rotation", rect.rotation().z},
        {"widgets", widgets}});
}

void HeadlessRunner::shot(const std::string& file) {
  // Sized at the first shot only, one pixel to a canvas unit, and reused for later shots.
  if (picture_.width == 0) {
    picture_.resize(static_cast<int>(player::canvas_size.x), static_cast<int>(player::canvas_size.y));
  }
  host_.renderer().draw(host_.player(), picture_);
  try {
    render::PngWriter::write(picture_, file);
    emit({{"event", "shot"}, {"file", file}});
  } catch (const std::exception& failure) {
    // The exception ends here so that the script can go on. Nothing resets failed_, so run answers
    // 1 even if later shots succeed.
    failed_ = true;
    emit({{"event", "shot"}, {"file", file}, {"error", failure.what()}});
  }
}

// Waits for the reading under way to end, then writes what it read.
void HeadlessRunner::write_speech(const std::string& file) {
  auto* worker = dynamic_cast<speech::SpeechWorker*>(host_.services().speech.get());
  if (worker == nullptr) {
    failed_ = true;
    emit({{"event", "speech"}, {"file", file}, {"error", "this build has no voice to read aloud"}});
    return;
  }
  // This has to come before last_reading, or the recording could be taken while a reading is still
  // going on.
  worker->wait();
  const speech::SpeechWorker::Recording reading = worker->last_reading();
  try {
    speech::WavFile::write(file, reading.sample_rate, reading.samples);
    // A sample rate of 0 would divide by zero, so it counts as 0 seconds. 44100 samples at a rate
    // of 22050 give 2 seconds.
    const double seconds =
        reading.sample_rate > 0 ? static_cast<double>(reading.samples.size()) / reading.sample_rate : 0.0;
    emit({{"event", "speech"}, {"file", file}, {"seconds", seconds}});
  } catch (const std::exception& failure) {
    failed_ = true;
    emit({{"event", "speech"}, {"file", file}, {"error", failure.what()}});
  }
}

void HeadlessRunner::emit(const nlohmann::json& event) { output_.emit(event); }

}  // namespace platform
