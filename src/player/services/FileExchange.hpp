#pragma once
// Files handed between the app and the person using it, where the platform has a way to: a file
// given to them to keep (a browser's download), and a file they pick from their own. The picked
// file comes back later, on the main thread but outside any frame, as an answer from another
// thread would: the app hands it over to a frame (Player::hand_over).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace player {

class FileExchange {
 public:
  struct Picked {
    std::string name;
    std::string bytes;
    // Why the file could not be read (too large, refused by the system); empty when it was read.
    std::string error;
  };
  using Answer = std::function<void(const Picked&)>;

  virtual ~FileExchange() = default;

  // Gives the bytes to keep as a file of that name and media type. False where it was refused.
  virtual bool offer(std::string_view name, std::string_view media_type, std::string_view bytes) = 0;
  // Asks for one file of the given kinds (as a file chooser takes them: ".json,application/json")
  // and of at most `most` bytes. Nothing answers when the person gives up; a new pick replaces
  // one still open.
  virtual void pick(std::string_view kinds, std::size_t most, Answer answer) = 0;
};

}  // namespace player
