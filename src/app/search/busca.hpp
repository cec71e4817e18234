#pragma once
// The search panel of the home screen. "ButtonBuscar" in the side menu brings the panel up with
// the keyboard in its field; after every change of the field's text the list shows the verses
// that hold it and "ContagemBusca" how many they are. A tap on a verse opens the reading page at
// its chapter, where `irverso` brings the verse to the top of the column. The close button and
// the back key put the panel away; while it is up the back key is the panel's alone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/search/ResultList.hpp"
#include "player/Controller.hpp"
#include "player/LookStamp.hpp"
#include "player/Math.hpp"

namespace search {

class busca final : public player::Controller {
 public:
  static constexpr std::size_t most_shown = 200;

  // The verse that the next reading page brings to the top of its column; 0: none.
  static inline std::int32_t versoalvo = 0;
  // The query that found it, whose words that page marks in its column.
  static inline std::string termoalvo;

  static constexpr std::string_view open_button = "ButtonBuscar";
  static constexpr std::string_view close_button = "ButtonFecharBusca";
  static constexpr std::string_view panel = "PanelBusca";
  static constexpr std::string_view field = "CampoBusca";
  static constexpr std::string_view count_label = "ContagemBusca";
  static constexpr std::string_view list = "ListaBusca";
  static constexpr std::string_view content = "ConteudoBusca";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {open_button,   close_button,
            panel,         field,
            count_label,   list,
            content,       "CabecalhoBusca",
            "TituloBusca", "IconeFecharBusca",
            "TextoBusca",  "DicaBusca",
            "BarraBusca",  "HandleBusca"};
  }

  void preset(std::string_view name, const player::FieldValue& value) override;
  void on_create() override;
  void on_frame() override;
  void Clickbusca();
  void fechar();
  void abrir(std::size_t result);
  // Opens the reading page at the chapter with the verse at the top of its column, and the
  // query's words marked there (none for an empty query).
  static void ir_para(player::Player& player, std::int32_t chapter, std::int32_t verse, const std::string& query);

  // Font asset and shared material of the menu button's label, dark (A) and light (B).
  std::string FontAssetA;
  std::string FontMaterialA;
  std::string FontAssetB;
  std::string FontMaterialB;

  bool aberto = false;                  // the panel is up
  std::optional<std::string> consulta;  // the query the list shows
  struct Place {
    std::int32_t chapter;
    std::int32_t verse;
  };
  std::vector<Place> achados;  // chapter and verse of each result shown

 private:
  void show_results(const std::string& query);
  void restyle();

  std::optional<ResultList> results_;
  player::LookStamp styled_;
  player::LookStamp query_read_;  // the field's text was read and the list follows it
};

}  // namespace search
