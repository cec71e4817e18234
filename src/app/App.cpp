#include "app/App.hpp"

#include <nlohmann/json.hpp>

#include "ads/AdsDemoScript.hpp"
#include "ads/AdsManager.hpp"
#include "appearance/botaonoturno.hpp"
#include "appearance/ligado.hpp"
#include "appearance/loading.hpp"
#include "appearance/modonoturno.hpp"
#include "appearance/mudarcor.hpp"
#include "navigation/Loading.hpp"
#include "navigation/Scriptbutton.hpp"
#include "navigation/buttons.hpp"
#include "navigation/buttonscap.hpp"
#include "navigation/gettext.hpp"
#include "navigation/loadingOpenAd.hpp"
#include "navigation/procurar.hpp"
#include "navigation/scape.hpp"
#include "navigation/settext.hpp"
#include "player/ControllerRegistry.hpp"
#include "reader/pagina2.hpp"
#include "reader/share2.hpp"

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

void register_controllers(player::ControllerRegistry& registry) {
  registry.add<navigation::Scriptbutton>("Scriptbutton");
  registry.add<navigation::loadingOpenAd>("loadingOpenAd");
  registry.add<navigation::Loading>("Loading");
  registry.add<navigation::scape>("scape");
  registry.add<navigation::buttons>("buttons");
  registry.add<navigation::buttonscap>("buttonscap");
  registry.add<navigation::settext>("settext");
  registry.add<navigation::gettext>("gettext");
  registry.add<navigation::procurar>("procurar");
  registry.add<reader::pagina2>("pagina2");
  registry.add<appearance::botaonoturno>("botaonoturno");
  registry.add<appearance::ligado>("ligado");
  registry.add<appearance::mudarcor>("mudarcor");
  registry.add<appearance::modonoturno>("modonoturno");
  registry.add<appearance::loading>("loading");
}

void reset_state() {
  Scriptbutton::buttoncapi2 = 0;
  Scriptbutton::versi = 0;
  buttonscap::capitulo = 0;
  buttonscap::maxcapitulo = 0;
  pagina2::fram = 0;
  pagina2::valores = 0;
  pagina2::fonte = 0;
  pagina2::contar = 0;
  pagina2::compartdict = reader::VerseSelection{};
  pagina2::atualist.reset();
  ligado::acion = false;
  botaonoturno::liga = false;
  AdsManager::mostrarAds = false;
  AdsDemoScript::tempomuda = 0.0F;
  settext::tempo = 0.0F;
  settext::relogio = 0;
  share2::compartilhamento = false;
  share2::compartilhar.clear();
  share2::trava = 0;
}

nlohmann::json state() {
  nlohmann::json selection = nlohmann::json::array();
  for (const auto verse : pagina2::compartdict.keys()) selection.push_back({verse, pagina2::compartdict.at(verse)});
  nlohmann::json shown = nullptr;
  if (pagina2::atualist && !pagina2::atualist->empty()) shown = std::string(pagina2::atualist->front());
  return {
      {"Scriptbutton.buttoncapi2", Scriptbutton::buttoncapi2},
      {"Scriptbutton.versi", Scriptbutton::versi},
      {"buttonscap.capitulo", buttonscap::capitulo},
      {"buttonscap.maxcapitulo", buttonscap::maxcapitulo},
      {"pagina2.fram", pagina2::fram},
      {"pagina2.valores", pagina2::valores},
      {"pagina2.fonte", pagina2::fonte},
      {"pagina2.contar", pagina2::contar},
      {"pagina2.compartdict", selection},
      {"pagina2.atualist", shown},
      {"ligado.acion", ligado::acion},
      {"botaonoturno.liga", botaonoturno::liga},
      {"AdsManager.mostrarAds", AdsManager::mostrarAds},
      {"AdsDemoScript.tempomuda", AdsDemoScript::tempomuda},
      {"settext.tempo", settext::tempo},
      {"settext.relogio", settext::relogio},
      {"share2.compartilhamento", share2::compartilhamento},
      {"share2.compartilhar", share2::compartilhar},
      {"share2.trava", share2::trava},
  };
}

}  // namespace app
