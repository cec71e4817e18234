#include "app/reader/destaque.hpp"

#include <chrono>
#include <nlohmann/json.hpp>

#include "app/appearance/ligado.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/reader/pagina2.hpp"
#include "app/reader/share2.hpp"
#include "player/Failure.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace reader {
namespace {

// Soft enough behind black text in the light look, and behind near-white text in the dark one.
constexpr std::array<player::Color, MarkStore::colours> light_highlights{{
    {1.0F, 0.914F, 0.541F, 1.0F},
    {0.784F, 0.922F, 0.753F, 1.0F},
    {0.788F, 0.871F, 0.961F, 1.0F},
    {0.961F, 0.8F, 0.855F, 1.0F},
}};
constexpr std::array<player::Color, MarkStore::colours> dark_highlights{{
    {0.361F, 0.31F, 0.078F, 1.0F},
    {0.122F, 0.302F, 0.18F, 1.0F},
    {0.114F, 0.239F, 0.388F, 1.0F},
    {0.369F, 0.165F, 0.271F, 1.0F},
}};

// Within the selection bar, just above it; it is moved out of sight as the bar is.
constexpr player::Vec3 row_shown_at{14.0F, 80.0F, 0.0F};
constexpr player::Vec3 row_hidden_at{4000.0F, 80.0F, 0.0F};

std::int32_t chapter_on_show() { return navigation::buttonscap::capitulo + 1; }

std::int64_t now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A selection lives through a chapter step; a verse chosen in another chapter is not one of the
// chapter on show, even where its number is.
std::vector<std::int32_t> selected_on_show() {
  std::vector<std::int32_t> verses;
  if (!pagina2::atualist) return verses;
  for (const std::int32_t verse : pagina2::compartdict.keys()) {
    const auto index = static_cast<std::size_t>(verse);
    if (index < pagina2::atualist->size() && (*pagina2::atualist)[index] == pagina2::compartdict.at(verse)) {
      verses.push_back(verse);
    }
  }
  return verses;
}

}  // namespace

void destaque::open(const std::filesystem::path& data_directory, const player::Log& log) {
  marcas = std::make_unique<MarkStore>(data_directory / MarkStore::file_name, log);
}

nlohmann::json destaque::items() { return marcas ? marcas->items() : nlohmann::json::array(); }

std::vector<std::string_view> destaque::required_objects() const {
  std::vector<std::string_view> names{highlight_button, colour_row, share2::close_button, share2::mode_button};
  names.insert(names.end(), colour_buttons.begin(), colour_buttons.end());
  return names;
}

player::Color destaque::highlight_color(std::int32_t colour) {
  const auto index = static_cast<std::size_t>(colour);
  return appearance::ligado::acion ? dark_highlights.at(index) : light_highlights.at(index);
}

// Verse objects that a rebuild has not made yet are passed over; the build paints them itself.
void destaque::paint(player::Player& player) {
  for (std::int32_t i = 1; i < pagina2::valores; ++i) {
    player::Object* verse = player.find(pagina2::verse_name(i));
    if (verse == nullptr) continue;
    auto* shade = verse->find<player::Image>();
    if (shade == nullptr) continue;
    const std::optional<std::int32_t> colour = marcas ? marcas->colour(chapter_on_show(), i) : std::nullopt;
    shade->set_enabled(colour.has_value());
    if (colour) shade->set_color(highlight_color(*colour));
  }
}

void destaque::on_create() {
  painted_dark_ = appearance::ligado::acion;
  show_row(false);
  player::Player& p = player();
  listen(p.get(highlight_button).get<player::Button>(), [this] { show_row(!row_shown()); });
  listen(p.get(share2::close_button).get<player::Button>(), [this] { show_row(false); });
  listen(p.get(share2::mode_button).get<player::Button>(), [this] { show_row(false); });
  for (std::size_t i = 0; i < colour_buttons.size(); ++i) {
    listen(p.get(colour_buttons[i]).get<player::Button>(), [this, i] { choose(static_cast<std::int32_t>(i)); });
  }
}

void destaque::on_frame() {
  if (painted_dark_ == appearance::ligado::acion) return;
  painted_dark_ = appearance::ligado::acion;
  paint(player());
}

// The selection ends even when the marks cannot be saved, so the bar never stays stuck open; the
// reader learns of the failure from the log, and the page shows what the file holds.
void destaque::choose(std::int32_t colour) {
  show_row(false);
  const std::vector<std::int32_t> verses = selected_on_show();
  share2::sair(player());
  if (!marcas || verses.empty()) return;
  try {
    marcas->highlight(chapter_on_show(), verses, colour, now());
  } catch (const player::Failure& failed) {
    log().error(failed.what());
  }
  paint(player());
}

bool destaque::row_shown() { return player().get(colour_row).rect().local_position().x == row_shown_at.x; }

void destaque::show_row(bool shown) {
  player().get(colour_row).rect().set_local_position(shown ? row_shown_at : row_hidden_at);
}

}  // namespace reader
