#pragma once
// The foot of the list of marks, where the platform can hand files over (the browser): "Exportar"
// gives the marks to the reader as a marks file, "marcas.json"; "Importar" lets them pick one and
// merges it into the stored marks as `genesis --import-marks` does (a verse marked in both keeps
// the mark changed later). "AvisoMarcas" says what came of it, and why a file was refused; a
// refused file changes nothing. Where the platform has no way to hand files over (the window,
// headless) none of the three is drawn or answers a press.

#include <string>
#include <string_view>
#include <vector>

#include "player/Controller.hpp"
#include "player/services/FileExchange.hpp"

namespace marks {

class MarkFiles final : public player::Controller {
 public:
  static constexpr std::string_view export_button = "ButtonExportar";
  static constexpr std::string_view import_button = "ButtonImportar";
  static constexpr std::string_view notice = "AvisoMarcas";
  static constexpr const char* file_name = "marcas.json";
  static constexpr const char* media_type = "application/json";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {export_button, import_button, notice};
  }

  void on_create() override;

 private:
  void export_marks();
  void import_marks();
  void take(const player::FileExchange::Picked& picked);
  void tell(const std::string& text);

  player::FileExchange* exchange_ = nullptr;
};

}  // namespace marks
