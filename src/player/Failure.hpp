#pragma once
// The two ways a player call fails. The player catches both at the boundary of every step
// (see Guard); controllers let them travel.

#include <stdexcept>
#include <string>

namespace player {

// A player call that could not be carried out.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A lookup that found nothing: an object by name, or a widget on an object.
class Missing : public Failure {
 public:
  using Failure::Failure;
};

// Design data that cannot be read: a screen file, an asset, a preset field.
class DesignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace player
