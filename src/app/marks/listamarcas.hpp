#pragma once
// The list of marks on the home screen. "ButtonMarcas" in the side menu brings up "PanelMarcas":
// every highlighted or annotated verse in book order, one line a verse ("Marca0", "Marca1", ...)
// with its reference, its first words and its note's first line, on the verse's highlight
// colour, and "ContagemMarcas" how many they are. A tap on a line opens the reading page with the
// verse at the top of the column, as a search result does. The close button and the back key put
// the panel away; while it is up the back key is the panel's alone. The panel's foot
// ("RodapeMarcas") is kept free for controls that only some builds have.

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/marks/MarkList.hpp"
#include "player/Controller.hpp"
#include "player/LookStamp.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {
class Object;
}

namespace marks {

class listamarcas final : public player::Controller {
 public:
  static constexpr const char* line_prefix = "Marca";
  static constexpr std::string_view open_button = "ButtonMarcas";
  static constexpr std::string_view close_button = "ButtonFecharMarcas";
  static constexpr std::string_view panel = "PanelMarcas";
  static constexpr std::string_view count_label = "ContagemMarcas";
  static constexpr std::string_view list = "ListaMarcas";
  static constexpr std::string_view content = "ConteudoMarcas";
  static constexpr std::string_view empty_hint = "VazioMarcas";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {open_button, close_button, panel, count_label, list, content, empty_hint, "BarraMarcas", "RodapeMarcas"};
  }

  void on_create() override;
  void on_frame() override;
  // Shows the panel with the marks as the store holds them now.
  void abrir();
  void fechar();
  void ir(std::size_t line);

  bool aberto = false;
  std::vector<MarkLine> linhas;  // the lines shown, in order

 private:
  void show_lines();
  player::Object& line_object(std::size_t index);
  void restyle() const;

  std::vector<player::ObjectId> objects_;
  player::LookStamp styled_;
  std::uint64_t shown_revision_ = 0;  // of the store, when the lines were made
};

}  // namespace marks
