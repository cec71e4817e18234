#pragma once
// The reading page: builds the book when the screen is created, then lays one chapter out as a
// column of verse objects over four consecutive frames: clear, choose the chapter, create and
// stage, measure-stack-show. Every request for a new build goes through rebuild().

#include <cstdint>
#include <map>
#include <string>

#include "app/reader/VerseSelection.hpp"
#include "book/Book.hpp"
#include "player/Controller.hpp"
#include "player/Math.hpp"
#include "player/widgets/Button.hpp"

namespace player {
class Object;
}

namespace reader {

class pagina2 final : public player::Controller {
 public:
  static constexpr int idle = 4;

  // Build step of the next frame: 0 to 3, or 4 when the column is complete.
  static inline std::int32_t fram = 0;
  // Elements of the chapter on show (heading and verses): the number of verse objects.
  static inline std::int32_t valores = 0;
  static inline std::int32_t fonte = 0;
  static inline std::int32_t contar = 0;
  static inline VerseSelection compartdict;
  static inline book::ChapterRef atualist;

  // Builds the column again from the current chapter index and font size: `fram` goes back to
  // 0, and the build's first step runs in the next frame.
  static void rebuild() { fram = 0; }

  // Verse object i shows element i of the chapter on show; object 0 is the heading.
  static std::string verse_name(std::int32_t index);
  // Verses are read as text, or as buttons while they are being chosen for sharing.
  static void offer_verses(player::Player& player, bool choosing);
  // A verse's colour in the look in force, unselected.
  static player::Color verse_color(float alpha);
  static constexpr player::Color selected_color{246.0F / 255.0F, 18.0F / 255.0F, 9.0F / 255.0F, 1.0F};

  // The verse objects ("Textcomp0", ...) are not among these: the page makes them itself.
  static constexpr std::string_view size_button = "Buttonsize";
  static constexpr std::string_view column_panel = "Panel2";
  static constexpr std::string_view staging_area = "PanelScroolViewFake";
  static constexpr std::string_view reading_view = "PanelScroolView";
  static constexpr std::string_view canvas = "Canvas";
  static constexpr std::string_view count_label = "Textelemento";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {size_button, column_panel, staging_area, reading_view, canvas, count_label};
  }

  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_create() override;
  void on_frame() override;
  void Clicks();
  void bt(std::int32_t buttonIndex);

  float sub = 0.0F;
  float sub2 = 0.0F;
  float sub3 = 0.0F;
  std::int32_t contagem = 0;
  float altura = 0.0F;
  std::string arial = "arial";
  player::Object* objToSpawn = nullptr;
  std::map<std::string, float> creay;
  book::Book livro;

 private:
  void clear_column();
  void choose_chapter();
  void create_and_stage();
  void measure_stack_show();
  void stage_verse(std::int32_t index, player::Object& staging);
  static void add_highlight(player::Object& verse);
  static player::Button::SpokenRole spoken_role(std::int32_t index, bool choosing);
  void stack_verses();
  void show_column();
  void end_column_below_last_verse(player::Object& panel, const player::Object& last);
  void set_scroll_position();
};

}  // namespace reader
