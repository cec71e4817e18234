#pragma once
// Files in the browser: an offered file is downloaded under its name, and a pick opens the
// browser's file chooser, whose file the page reads and hands back (see Page's pick_file). Only
// the latest pick is answered.

#include <cstddef>
#include <string_view>

#include "player/services/FileExchange.hpp"

namespace web {

class WebFileExchange final : public player::FileExchange {
 public:
  bool offer(std::string_view name, std::string_view media_type, std::string_view bytes) override;
  void pick(std::string_view kinds, std::size_t most, Answer answer) override;

  // The page has read the file of pick number `asked`.
  void picked(int asked);

 private:
  Answer answer_;
  int asked_ = 0;
};

}  // namespace web
