#pragma once
// What the simulated ad network does with what it is asked: whether its loads fill, fail or come
// back empty, whether its ads open, how long its answers take and how long a full-screen ad stays
// up by itself.

#include <optional>
#include <string_view>

namespace adnetwork {

enum class Outcome {
  fill,      // loads succeed and ads open
  nofill,    // loads come back without an ad
  error,     // loads fail with a network error
  showfail,  // loads succeed and ads fail to open
};

[[nodiscard]] std::optional<Outcome> outcome_named(std::string_view name);
[[nodiscard]] const char* outcome_name(Outcome outcome);

struct NetworkSettings {
  Outcome outcome = Outcome::fill;
  // Seconds of frame time from a request to its answer.
  float latency = 0.3F;
  // A full-screen ad closes by itself after this much frame time; 0 keeps it up until its close
  // control is pressed.
  float ad_seconds = 0.0F;
  // Off: no worker thread, and every answer is served on the main thread at its due frame (for a
  // build without threads).
  bool worker_thread = true;
};

}  // namespace adnetwork
