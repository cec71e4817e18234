#pragma once
// Writes a file whole or not at all: the bytes go to a new file beside it, which is flushed and
// renamed over the old one, so a full disk or a crash midway leaves what was there before as it
// was. A link is followed and its target replaced (a link that leads nowhere is refused); what is not a regular file (a
// device, a pipe, a terminal) is written into as it is, since it cannot be replaced. A new file gets the usual
// permissions (0666 less the umask), a replaced one keeps its own.

#include <filesystem>
#include <string_view>

namespace player {

class WholeFile {
 public:
  // Throws std::system_error with the reason; the temporary file is gone again by then.
  static void write(const std::filesystem::path& path, std::string_view bytes);
  // Removes the temporary files that writes of the path killed midway left beside it (beside the
  // link's target, for a link). Only regular files of a temporary's name go, and a failure to
  // remove one is passed over: it is tried again at the next call.
  static void remove_leftovers(const std::filesystem::path& path);
};

}  // namespace player
