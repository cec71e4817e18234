#pragma once
// The guard runs one step of a controller and turns a failure inside it into one error line
// naming the controller and the step; the step ends there and the frame goes on. A failure that
// repeats in every run of the same step is written once, then counted, and its count is written
// when it stops or changes.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "player/scene/ObjectId.hpp"

namespace player {

class Log;

enum class Step { load, create, frame, click, task, callback };

const char* step_name(Step step);

class Guard {
 public:
  explicit Guard(const Log& log) : log_(log) {}

  // Runs the call; answers false when it failed.
  bool run(ControllerId controller, const std::string& controller_name, Step step, const std::function<void()>& call);
  // The controller ended: a repeating failure of it is counted out.
  void forget(ControllerId controller);

 private:
  struct Repeat {
    std::string controller_name;
    std::string message;
    long count = 0;  // repeats written as one count, not as lines
  };
  using Key = std::pair<ControllerId, Step>;

  void failed(const Key& key, const std::string& controller_name, const std::string& message);
  void succeeded(const Key& key);
  void write_count(const Key& key, const Repeat& repeat) const;

  const Log& log_;
  std::map<Key, Repeat> repeats_;
};

}  // namespace player
