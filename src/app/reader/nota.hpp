#pragma once
// A reader's note on a verse. "ButtonNota" in the selection bar ends the selection and opens
// "PanelNota" for the first verse chosen in the chapter on show: its reference and text, and the
// note in the multi-line field "CampoNota" (2,000 characters at most). "ButtonSalvarNota" keeps
// what the field holds (an empty field deletes the note); "ButtonFecharNota" and the back key put
// the panel away and keep nothing. A verse with a note carries a small mark at the left of its
// number, and a tap on the mark opens the note.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/Controller.hpp"

namespace player {
class Object;
}

namespace reader {

class nota final : public player::Controller {
 public:
  static constexpr std::string_view note_button = "ButtonNota";
  static constexpr std::string_view panel = "PanelNota";
  static constexpr std::string_view close_button = "ButtonFecharNota";
  static constexpr std::string_view save_button = "ButtonSalvarNota";
  static constexpr std::string_view field = "CampoNota";
  static constexpr std::string_view field_text = "TextoNota";
  static constexpr std::string_view reference_label = "RefNota";
  static constexpr std::string_view verse_label = "VersoNota";
  static constexpr std::string_view count_label = "ContagemNota";
  // The mark beside a verse's number, a child of the verse object.
  static constexpr std::string_view mark_name = "NotaVerso";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {note_button, panel,           close_button, save_button, field,
            field_text,  reference_label, verse_label,  count_label};
  }

  void on_create() override;
  void on_frame() override;
  // Opens the panel on a verse of the chapter on show.
  void abrir(std::int32_t verse);
  void salvar();
  void fechar();

  std::int32_t capitulo = 0;  // the chapter and verse of the open note; 0 while the panel is away
  std::int32_t versiculo = 0;

 private:
  void open_first_selected();
  void mark_notes();
  void mark_verse(player::Object& verse, std::int32_t number);
  void follow_field();

  bool marked_dark_ = false;
  std::optional<std::string> shown_text_;  // the field's text that the count and the view follow
};

}  // namespace reader
