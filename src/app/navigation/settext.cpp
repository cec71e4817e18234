/*
 * A press on the bookmark button runs bset(), which replaces the settings with the reading place
 * and starts the flash; on_frame() then times it and paints the panel until it ends. The two share
 * only tempo and relogio, which are static and so are reset by on_create().
 */
#include "app/navigation/settext.hpp"

#include "app/navigation/Bookmark.hpp"
#include "app/navigation/ReadingPage.hpp"
#include "app/navigation/buttonscap.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/SettingsStore.hpp"
#include "player/scene/Object.hpp"

namespace navigation {
namespace {

constexpr player::Color flash_color{118.0F / 255.0F, 118.0F / 255.0F, 1.0F, 168.0F / 255.0F};
constexpr player::Color rest_color{118.0F / 255.0F, 118.0F / 255.0F, 118.0F / 255.0F, 168.0F / 255.0F};

}  // namespace

void settext::on_create() {
  tempo = 0.0F;
  relogio = 0;
  listen(player().get(bookmark_button).get<player::Button>(), [this] { bset(); });
}

void settext::on_frame() {
  if (relogio != 1) return;
  tempo = tempo + player().frame_time();
  auto& panel = player().get(button_panel).get<player::Image>();
  // A first frame of 0.4 s or longer goes straight to the rest colour.
  if (tempo < flash_seconds) {
    panel.set_color(flash_color);
  } else {
    panel.set_color(rest_color);
    relogio = 0;
  }
}

void settext::bset() {
  player::SettingsStore& store = player().settings();
  // Drops every stored setting, so it must come before the three values are set.
  store.clear();
  store.set_int(bookmark::chapter_key, buttonscap::capitulo);
  store.set_float(bookmark::scroll_key, player().get(reading_view).get_in_subtree<player::Scrollbar>().value());
  store.set_int(bookmark::font_key, reading_page::font_size());
  store.save();
  tempo = 0.0F;
  relogio = 1;
  log().info(player::number_text(store.get_int(bookmark::chapter_key)));
  log().info(player::number_text(store.get_float(bookmark::scroll_key)));
}

}  // namespace navigation
