#pragma once
// What the navigation controllers ask of the reading page, and read from it. The page defines
// these (app/reader/pagina2.cpp), so navigation needs no header of the reader.

#include <cstdint>

namespace navigation::reading_page {

// The page builds its column again from the current chapter index and font size.
void rebuild();
// The font size of the verse texts.
[[nodiscard]] std::int32_t font_size();

}  // namespace navigation::reading_page
