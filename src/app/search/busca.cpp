/*
 * Drives the search panel. Each frame first restyles it if the look has changed, then lets the
 * back key close it, and only then compares the field's text with the query last shown and refills
 * the list. Filling the list also fills achados in the same order, so the index a tapped row
 * passes on picks its chapter and verse. Opening a result leaves the target in static fields and
 * loads the reading page, whose own controller picks them up.
 */
#include "app/search/busca.hpp"

#include <array>

#include "app/appearance/ligado.hpp"
#include "app/common/Rgba.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "app/search/SearchIndex.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace search {
namespace {

using appearance::ligado;
using common::rgba;
using navigation::Scriptbutton;

// The panel is a root of the screen, stretched over the canvas: it is moved by its anchored
// position, which is (0, 0) when it covers the canvas.
constexpr player::Vec2 shown{0.0F, 0.0F};
// Putting the panel away only moves it aside, so restyling and filling the list work on the same
// objects whether it is up or not. The offset has to exceed the canvas width, or a strip of the
// panel would stay in view.
constexpr player::Vec2 hidden{4000.0F, 0.0F};

// The colours of the panel in one look; the menu button takes the side menu's control colours.
struct PanelLook {
  // The two looks below fill these fields by position. A field added or moved here needs the same
  // change in both, and as the neighbours share one type the compiler does not notice a swap.
  player::Color menu_button;
  player::Color page;
  player::Color header;
  player::Color header_text;
  player::Color field;
  player::Color field_text;
  player::Color hint;
  player::Color count;
  player::Color bar;
  player::Color handle;
  ResultList::Look results;
};

constexpr PanelLook light{rgba(180, 176, 55),
                          rgba(255, 251, 234),
                          rgba(178, 177, 85),
                          rgba(42, 38, 20),
                          rgba(255, 255, 255),
                          rgba(42, 38, 20),
                          rgba(117, 107, 80),
                          rgba(107, 90, 42),
                          rgba(165, 171, 110),
                          rgba(255, 235, 53),
                          {rgba(42, 38, 20), rgba(150, 40, 20), rgba(255, 235, 53, 170), rgba(220, 212, 170)}};
constexpr PanelLook dark{rgba(55, 164, 180),
                         rgba(0, 15, 34),
                         rgba(55, 164, 180),
                         rgba(4, 38, 45),
                         rgba(12, 42, 58),
                         rgba(240, 255, 255),
                         rgba(120, 160, 170),
                         rgba(160, 210, 215),
                         rgba(110, 171, 168),
                         rgba(0, 255, 212),
                         {rgba(240, 255, 255), rgba(0, 255, 212), rgba(55, 164, 180, 150), rgba(30, 60, 80)}};

// Only a total of exactly 1 takes the singular, so 0 reads as a plural; an empty query gives no
// text at all instead of a count of 0.
std::string count_text(std::size_t total, bool empty_query) {
  if (empty_query) return "";
  return player::number_text(static_cast<std::int32_t>(total)) + (total == 1 ? " versículo" : " versículos");
}

}  // namespace

// Keeps the four font names for restyle. A known name whose value is not a string falls through to
// the base class, just as an unknown name does.
void busca::preset(std::string_view name, const player::FieldValue& value) {
  const std::array<std::pair<std::string_view, std::string*>, 4> names{{{"FontAssetA", &FontAssetA},
                                                                        {"FontMaterialA", &FontMaterialA},
                                                                        {"FontAssetB", &FontAssetB},
                                                                        {"FontMaterialB", &FontMaterialB}}};
  for (const auto& [known, target] : names) {
    if (name == known && std::holds_alternative<std::string>(value)) {
      *target = std::get<std::string>(value);
      return;
    }
  }
  Controller::preset(name, value);
}

void busca::on_create() {
  // restyle and show_results use results_ without checking it, so it has to be filled before the
  // first frame.
  results_.emplace(id());
  aberto = false;
  // With no value, consulta differs from every string, the empty one included, so the first
  // reading of the field runs show_results and sets the list and the count even when nothing is
  // typed.
  consulta.reset();
  player().get(panel).rect().set_anchored_position(hidden);
  listen(player().get(open_button).get<player::Button>(), [this] { Clickbusca(); });
  listen(player().get(close_button).get<player::Button>(), [this] { fechar(); });
}

void busca::on_frame() {
  const std::uint64_t look = ligado::acion ? 1U : 0U;
  if (!styled_.holds(player(), look)) {
    restyle();
    styled_.applied(player(), look);
  }
  // The order of the two conditions matters: the key is taken only while the panel is up, and is
  // otherwise left for the rest of the screen.
  if (aberto && player().take_back_key()) {
    fechar();
    return;
  }
  // A change of the field's text moves the look revision too.
  if (query_read_.holds(player(), 0)) return;
  const std::string& query = player().get(field).get<player::TextField>().text();
  // The stamp can go stale without a new text, and this comparison then spares a search and a
  // rebuilt list.
  if (consulta != query) show_results(query);
  // Stamped last, so that it also covers what show_results has just changed in the list and the
  // count.
  query_read_.applied(player(), 0);
}

void busca::Clickbusca() {
  // The index (a couple of megabytes) is built once a run, when the search first opens: a reader
  // who never searches never holds it, and the first letter typed does not wait for it.
  (void)SearchIndex::book();
  player().get(panel).rect().set_anchored_position(shown);
  aberto = true;
  player().focus(player().get(field).id());
}

// Leaves the field's text, consulta and achados alone, so the panel opens again on the last
// search.
void busca::fechar() {
  player().get(panel).rect().set_anchored_position(hidden);
  aberto = false;
  player().focus(player::no_object);
}

// An index past the end is ignored. consulta and achados are set by the same show_results call, so
// the query handed on is the one that found this verse.
void busca::abrir(std::size_t result) {
  if (result >= achados.size()) return;
  const Place& place = achados[result];
  ir_para(player(), place.chapter, place.verse, consulta.value_or(""));
}

void busca::ir_para(player::Player& player, std::int32_t chapter, std::int32_t verse, const std::string& query) {
  // buttoncapi2 counts chapters from 0: chapter 24 is stored as 23.
  Scriptbutton::buttoncapi2 = chapter - 1;
  Scriptbutton::versi = 0;
  versoalvo = verse;
  termoalvo = query;
  // Comes after the fields are set, because the reading page's controller takes them in its
  // on_create.
  player.load_screen("pagina1");
}

void busca::show_results(const std::string& query) {
  consulta = query;
  // The empty field of a search never opened finds nothing without the index.
  const SearchIndex::Results found =
      query.empty() ? SearchIndex::Results{} : SearchIndex::book().find(query, most_shown);
  // Must follow the order of found.hits, which the list is built from too: row 5 and achados[5]
  // have to mean the same verse.
  achados.clear();
  for (const SearchIndex::Hit& hit : found.hits) achados.push_back({hit.verse->chapter, hit.verse->verse});
  player::Object& list_content = player().get(content);
  const float height = results_->show(player(), list_content, found, [this](std::size_t i) { abrir(i); });
  // The content takes the height that the rows need and keeps its width; setting y to 0 below
  // brings a list scrolled down for the last query back to its top.
  list_content.rect().set_size_delta({list_content.rect().size_delta().x, height});
  list_content.rect().set_anchored_position(player::Vec2{list_content.rect().anchored_position().x, 0.0F});
  // A field of blanks shows no count, while a word found nowhere shows a count of 0. Only spaces
  // and tabs pass for blanks here.
  const bool nothing_asked = found.total == 0 && query.find_first_not_of(" \t") == std::string::npos;
  // Shows the total and not the number of rows: with 350 verses found, the label says 350 above a
  // list of 200.
  player().get(count_label).get<player::Text>().set_text(count_text(found.total, nothing_asked));
}

// Every object looked up here by name is listed in required_objects; one added here belongs there
// as well.
void busca::restyle() {
  const bool night = ligado::acion;
  const PanelLook& look = night ? dark : light;
  player::Object& button = player().get(open_button);
  auto& label = button.get_in_subtree<player::Label>();
  label.set_font_asset(night ? FontAssetA : FontAssetB);
  label.set_material(night ? FontMaterialA : FontMaterialB);
  button.get<player::Button>().target_image().set_color(look.menu_button);
  player().get(panel).get<player::Image>().set_color(look.page);
  player().get("CabecalhoBusca").get<player::Image>().set_color(look.header);
  player().get("TituloBusca").get<player::Text>().set_color(look.header_text);
  player().get(close_button).get<player::Button>().target_image().set_color(look.field);
  player().get("IconeFecharBusca").get<player::Image>().set_color(look.field_text);
  player().get(field).get<player::Image>().set_color(look.field);
  player().get("TextoBusca").get<player::Text>().set_color(look.field_text);
  player().get("DicaBusca").get<player::Text>().set_color(look.hint);
  player().get(count_label).get<player::Text>().set_color(look.count);
  player().get("BarraBusca").get<player::Image>().set_color(look.bar);
  player().get("HandleBusca").get<player::Image>().set_color(look.handle);
  results_->restyle(player(), look.results);
}

}  // namespace search
