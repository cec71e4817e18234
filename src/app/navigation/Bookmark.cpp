/*
 * Reads each value from the settings on every call, checks its range and answers the default when
 * it fails. Nothing is written back, so a bad value stays stored and is logged again at the next
 * read.
 */
#include "app/navigation/Bookmark.hpp"

#include <cmath>

#include "book/BookText.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/SettingsStore.hpp"

namespace navigation::bookmark {

namespace {

bool in_book(std::int32_t chapter) { return chapter >= 0 && chapter < book::chapter_count; }

}  // namespace

std::int32_t chapter(const player::Player& player) {
  // No test for absence is needed here: the 0 of a missing key is already the default.
  const std::int32_t stored = player.settings().get_int(chapter_key);
  if (in_book(stored)) return stored;
  player.log().error("stored capitulo " + player::number_text(stored) + " is outside 0 to 49; opening chapter index 0");
  return 0;
}

std::int32_t chapter_quietly(const player::Player& player) {
  const std::int32_t stored = player.settings().get_int(chapter_key);
  return in_book(stored) ? stored : 0;
}

std::int32_t font_size(const player::Player& player) {
  if (!player.settings().has(font_key)) return default_font_size;
  const std::int32_t stored = player.settings().get_int(font_key);
  if (stored > 0 && stored <= largest_font_size) return stored;
  player.log().error("stored fonte " + player::number_text(stored) + " is outside 1 to 200; using font size 40");
  return default_font_size;
}

float scroll_value(const player::Player& player) {
  // Absence is tested first because the 0 of a missing key would pass the range check and open the
  // chapter at its other end.
  if (!player.settings().has(scroll_key)) return top_of_chapter;
  const float stored = player.settings().get_float(scroll_key);
  if (std::isfinite(stored) && stored >= 0.0F && stored <= 1.0F) return stored;
  player.log().error("stored versiculo " + player::number_text(stored) + " is outside 0 to 1; showing the top");
  return top_of_chapter;
}

}  // namespace navigation::bookmark
