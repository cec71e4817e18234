/*
 * Gives a host what it needs to run the app: the design library, the controller classes by name,
 * the marks and the class-level state. That state lives in static members spread over the
 * controller classes, so it outlasts a single controller and has to be put back by hand. The table
 * in fields() joins the two sides: reset_state() runs its writers and state() runs its readers, so
 * a field entered there is both reset and reported. The marks take another path, through the
 * static functions of reader::destaque.
 */
#include "app/App.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads/AdsDemoScript.hpp"
#include "app/ads/AdsManager.hpp"
#include "app/ads/AdsManager2.hpp"
#include "app/ads/loadingOpenAd.hpp"
#include "app/appearance/LookColors.hpp"
#include "app/appearance/botaonoturno.hpp"
#include "app/appearance/ligado.hpp"
#include "app/appearance/loading.hpp"
#include "app/appearance/modonoturno.hpp"
#include "app/appearance/mudarcor.hpp"
#include "app/appearance/telaacesa.hpp"
#include "app/marks/MarkFiles.hpp"
#include "app/marks/listamarcas.hpp"
#include "app/navigation/Loading.hpp"
#include "app/navigation/ReadingPage.hpp"
#include "app/navigation/Scriptbutton.hpp"
#include "app/navigation/buttons.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/navigation/gettext.hpp"
#include "app/navigation/procurar.hpp"
#include "app/navigation/scape.hpp"
#include "app/navigation/settext.hpp"
#include "app/reader/ChapterLabel.hpp"
#include "app/reader/MarkStore.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/nota.hpp"
#include "app/reader/ouvir.hpp"
#include "app/reader/pagina2.hpp"
#include "app/reader/share2.hpp"
#include "app/search/busca.hpp"
#include "app/search/irverso.hpp"
#include "app/sharing/share1.hpp"
#include "genesis_screens.hpp"
#include "player/ControllerRegistry.hpp"
#include "player/design/DesignLibrary.hpp"

namespace app {

using ads::AdsDemoScript;
using ads::AdsManager;
using appearance::botaonoturno;
using appearance::ligado;
using navigation::buttonscap;
using navigation::Scriptbutton;
using navigation::settext;
using reader::pagina2;
using reader::share2;

namespace {

// One class-level field: its name in the state report, how it goes back to its start value and
// how it reads.
struct Field {
  // Becomes the key in state(), where a second entry of the same name would overwrite the first.
  const char* name;
  std::function<void()> reset;
  std::function<nlohmann::json()> read;
};

// Both closures keep a reference to the field, so it must have static storage, while the start
// value is copied and can be assigned again at each reset. Start is a type of its own so that a
// plain 0 can stand for a field of another number type.
template <class T, class Start>
Field field(const char* name, T& value, Start start) {
  return {name, [&value, start] { value = start; }, [&value] { return nlohmann::json(value); }};
}

// Verse number and string, in selection order.
nlohmann::json selection() {
  // Starting from array() makes an empty selection report as [] and not as null. Each entry is a
  // pair: with verse 16 chosen before verse 3, the result is [[16, "..."], [3, "..."]].
  nlohmann::json entries = nlohmann::json::array();
  for (const auto verse : pagina2::compartdict.keys()) entries.push_back({verse, pagina2::compartdict.at(verse)});
  return entries;
}

// The heading of the chapter list on show, or null.
nlohmann::json shown_chapter() {
  // No list and an empty list both report null; the second test also keeps front() from being
  // called on an empty list.
  if (!pagina2::atualist || pagina2::atualist->empty()) return nullptr;
  return std::string(pagina2::atualist->front());
}

// Every class-level field of the app, once, with its start value.
const std::vector<Field>& fields() {
  // Built at the first call and kept for the rest of the run. The two entries written out in full
  // need their own reset and reader: compartdict is replaced by an empty selection and reported as
  // pairs, atualist is emptied and reported by its heading alone. A new class-level field has to
  // be entered here, or reset_state() leaves its old value in place and state() omits it.
  static const std::vector<Field> table{
      field("Scriptbutton.buttoncapi2", Scriptbutton::buttoncapi2, 0),
      field("Scriptbutton.versi", Scriptbutton::versi, 0),
      field("buttonscap.capitulo", buttonscap::capitulo, 0),
      field("buttonscap.maxcapitulo", buttonscap::maxcapitulo, 0),
      field("pagina2.fram", pagina2::fram, 0),
      field("pagina2.valores", pagina2::valores, 0),
      field("pagina2.fonte", pagina2::fonte, 0),
      field("pagina2.contar", pagina2::contar, 0),
      {"pagina2.compartdict", [] { pagina2::compartdict = reader::VerseSelection{}; }, selection},
      {"pagina2.atualist", [] { pagina2::atualist.reset(); }, shown_chapter},
      field("ligado.acion", ligado::acion, false),
      field("botaonoturno.liga", botaonoturno::liga, false),
      field("AdsManager.mostrarAds", AdsManager::mostrarAds, false),
      field("AdsDemoScript.tempomuda", AdsDemoScript::tempomuda, 0.0F),
      field("settext.tempo", settext::tempo, 0.0F),
      field("settext.relogio", settext::relogio, 0),
      field("share2.compartilhamento", share2::compartilhamento, false),
      field("share2.compartilhar", share2::compartilhar, std::string()),
      field("share2.trava", share2::trava, 0),
      field("busca.versoalvo", search::busca::versoalvo, 0),
      field("busca.termoalvo", search::busca::termoalvo, std::string()),
  };
  return table;
}

}  // namespace

// The assets and the first screen are read at once; the other screens, most of the design data,
// once the first screen is built (player::DesignLibrary::add_file_later).
player::DesignLibrary designs() {
  // Collects the embedded files in one library and hands it over by value. With first_screen being
  // "splash", the files read at once are assets.json and splash.json.
  player::DesignLibrary library;
  const std::string first_file = std::string(first_screen) + ".json";
  for (const auto& file : screens::embedded_files()) {
    // A view of the embedded bytes as characters, without a copy; the length is passed along, so
    // the data needs no closing zero.
    const std::string_view content{reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
    if (file.name == "assets.json" || file.name == first_file) {
      library.add_file(file.name, content);
    } else {
      library.add_file_later(file.name, content);
    }
  }
  return library;
}

// Enters the controller classes under their own names without the namespace. The names are plain
// strings, so renaming a class leaves its registered name as it was, and two classes of one name
// in different namespaces would need different strings.
void register_controllers(player::ControllerRegistry& registry) {
  // Gives the navigation side its way into the reader as two functions. The second reads fonte
  // when it is called, so later changes of the value are seen.
  navigation::reading_page::connect({&pagina2::rebuild, [] { return pagina2::fonte; }});
  registry.add<navigation::Scriptbutton>("Scriptbutton");
  registry.add<ads::loadingOpenAd>("loadingOpenAd");
  registry.add<navigation::Loading>("Loading");
  registry.add<navigation::scape>("scape");
  registry.add<navigation::buttons>("buttons");
  registry.add<navigation::buttonscap>("buttonscap");
  registry.add<navigation::settext>("settext");
  registry.add<navigation::gettext>("gettext");
  registry.add<navigation::procurar>("procurar");
  registry.add<reader::pagina2>("pagina2");
  registry.add<reader::share2>("share2");
  registry.add<reader::destaque>("destaque");
  registry.add<reader::nota>("nota");
  registry.add<reader::ChapterLabel>("ChapterLabel");
  registry.add<sharing::share1>("share1");
  registry.add<appearance::botaonoturno>("botaonoturno");
  registry.add<appearance::ligado>("ligado");
  registry.add<appearance::mudarcor>("mudarcor");
  registry.add<appearance::LookColors>("LookColors");
  registry.add<appearance::modonoturno>("modonoturno");
  registry.add<appearance::loading>("loading");
  registry.add<ads::AdsManager>("AdsManager");
  registry.add<ads::AdsManager2>("AdsManager2");
  registry.add<ads::AdsDemoScript>("AdsDemoScript");
  registry.add<appearance::telaacesa>("telaacesa");
  registry.add<reader::ouvir>("ouvir");
  registry.add<search::busca>("busca");
  registry.add<search::irverso>("irverso");
  registry.add<marks::listamarcas>("listamarcas");
  registry.add<marks::MarkFiles>("MarkFiles");
}

// Takes the name from the store's own constant, so the list follows when that constant changes.
std::vector<std::string> data_files() { return {reader::MarkStore::file_name}; }

void open_data(const std::filesystem::path& data_directory, const player::Log& log) {
  reader::destaque::open(data_directory, log);
}

nlohmann::json marks() { return reader::destaque::items(); }

// Reaches static fields alone: members of a living controller, such as AdsDemoScript::tem, keep
// their values, and so do the marks, which have no entry in the table.
void reset_state() {
  for (const Field& f : fields()) f.reset();
}

// The JSON object sorts its keys, so the report comes in alphabetical order and not in that of the
// table.
nlohmann::json state() {
  nlohmann::json report = nlohmann::json::object();
  for (const Field& f : fields()) report[f.name] = f.read();
  return report;
}

// Reads the same flag that LookColors checks in its frames, so the host and the screen colours
// follow one switch.
bool dark_look() { return ligado::acion; }

}  // namespace app
