#pragma once
// Highlights on the reading page: "ButtonDestacar" in the selection bar opens a row of four
// colours, and a colour gives it to the selected verses of the chapter on show (or takes it away
// when they all have it), then ends the selection as the bar's close button does. Each verse
// object carries its highlight as an image drawn behind its text, in the look in force. The
// marks are class-level: the store opens once at every start of the app.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "app/reader/MarkStore.hpp"
#include "player/Controller.hpp"
#include "player/Math.hpp"

namespace player {
class Log;
}

namespace reader {

class destaque final : public player::Controller {
 public:
  static inline std::unique_ptr<MarkStore> marcas;

  static void open(const std::filesystem::path& data_directory, const player::Log& log);
  // The marks as the headless runner reports them; none before the store opens.
  static nlohmann::json items();

  static constexpr std::string_view highlight_button = "ButtonDestacar";
  static constexpr std::string_view colour_row = "CoresDestaque";
  static constexpr std::array<std::string_view, MarkStore::colours> colour_buttons{"CorDestaque0", "CorDestaque1",
                                                                                   "CorDestaque2", "CorDestaque3"};
  [[nodiscard]] std::vector<std::string_view> required_objects() const override;

  // A highlight's colour in the look in force.
  static player::Color highlight_color(std::int32_t colour);
  // Puts every verse object of the page in the highlight that the store holds for it.
  static void paint(player::Player& player);

  void on_create() override;
  void on_frame() override;

 private:
  void choose(std::int32_t colour);
  [[nodiscard]] bool row_shown();
  void show_row(bool shown);

  bool painted_dark_ = false;
};

}  // namespace reader
