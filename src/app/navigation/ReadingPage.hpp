#pragma once
// What the navigation controllers ask of the reading page, and read from it. The page sits above
// navigation (it reads the chapter index and the bookmark), so it is handed in rather than
// included: the app connects the page's own functions when it registers its controllers, before
// any screen loads. Asking before that throws.

#include <cstdint>

namespace navigation::reading_page {

struct Connection {
  // The page builds its column again from the current chapter index and font size.
  void (*rebuild)() = nullptr;
  // The font size of the verse texts.
  std::int32_t (*font_size)() = nullptr;
};

void connect(Connection page);

void rebuild();
[[nodiscard]] std::int32_t font_size();

}  // namespace navigation::reading_page
