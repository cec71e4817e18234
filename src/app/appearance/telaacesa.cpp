/*
 * Hands the preset acesa flag to the platform's screen-saver hold once, at creation; presetting it
 * afterwards does not repeat the call.
 */
#include "app/appearance/telaacesa.hpp"

#include "player/Player.hpp"

namespace appearance {

void telaacesa::preset(std::string_view field, const player::FieldValue& value) {
  if (field == "acesa" && std::holds_alternative<bool>(value)) {
    acesa = std::get<bool>(value);
  } else {
    Controller::preset(field, value);
  }
}

void telaacesa::on_create() { player().services().hold_off_screen_saver(acesa); }

}  // namespace appearance
