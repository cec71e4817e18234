/*
 * Runs a step's call and turns a std::exception into log lines; anything else thrown passes
 * through. Only per-frame failures are remembered, by controller and step, as they could otherwise
 * fill the log at every frame. The remembered count is written when the step succeeds, fails
 * differently or its controller is forgotten.
 */
#include "player/Guard.hpp"

#include <exception>

#include "player/Log.hpp"
#include "player/NumberText.hpp"

namespace player {

const char* step_name(Step step) {
  switch (step) {
    case Step::load:
      return "on-load";
    case Step::create:
      return "on-create";
    case Step::frame:
      return "per-frame step";
    case Step::click:
      return "click";
    case Step::task:
      return "delayed task";
    case Step::callback:
      return "callback";
  }
  return "step";
}

bool Guard::run(ControllerId controller, const std::string& controller_name, Step step,
                const std::function<void()>& call) {
  const Key key{controller, step};
  try {
    call();
  } catch (const std::exception& failure) {
    failed(key, controller_name, failure.what());
    return false;
  }
  // With nothing remembered, the usual case, the lookup is skipped.
  if (!repeats_.empty()) succeeded(key);
  return true;
}

void Guard::failed(const Key& key, const std::string& controller_name, const std::string& message) {
  const std::string line = controller_name + " " + step_name(key.second) + ": " + message;
  if (key.second != Step::frame) {
    log_.error(line);
    return;
  }
  const auto found = repeats_.find(key);
  if (found != repeats_.end()) {
    // A step failing alike in 100 frames writes one line and counts 99; the next success writes
    // "(repeated 99 more times)".
    if (found->second.message == message) {
      ++found->second.count;
      return;
    }
    write_count(key, found->second);
  }
  log_.error(line);
  // The count starts at zero because the line above already reported this failure.
  repeats_[key] = Repeat{controller_name, message, 0};
}

void Guard::succeeded(const Key& key) {
  const auto found = repeats_.find(key);
  if (found == repeats_.end()) return;
  write_count(key, found->second);
  repeats_.erase(found);
}

void Guard::write_count(const Key& key, const Repeat& repeat) const {
  // A failure that happened once has been written in full and needs no count.
  if (repeat.count == 0) return;
  log_.error(repeat.controller_name + " " + step_name(key.second) + ": " + repeat.message + " (repeated " +
             number_text(static_cast<std::int64_t>(repeat.count)) + " more times)");
}

void Guard::forget(ControllerId controller) {
  for (auto it = repeats_.begin(); it != repeats_.end();) {
    if (it->first.first == controller) {
      write_count(it->first, it->second);
      // erase returns the next entry, which keeps the loop valid while it removes.
      it = repeats_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace player
