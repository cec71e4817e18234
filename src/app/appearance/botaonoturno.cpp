/*
 * Flips one shared flag on a press and repaints the side menu's controls and picture from it on a
 * later frame. Clicknotur only changes liga; on_frame turns the flag into 0 or 1 and does the
 * painting when applied_ no longer holds that value. The flag passes between two controllers:
 * on_create takes it from ligado::acion, and ligado::on_frame copies it back the other way.
 */
#include "app/appearance/botaonoturno.hpp"

#include <array>

#include "app/appearance/ligado.hpp"
#include "app/common/Rgba.hpp"
#include "app/sharing/StoreLinks.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/services/UrlOpener.hpp"

namespace appearance {

using common::rgba;

namespace {

constexpr player::Color dark_control = rgba(55, 164, 180);
constexpr player::Color light_control = rgba(180, 176, 55);
constexpr std::array controls{"ButtonNoturno", "Buttonrate", "Buttonshare", "ButtonMarcas"};

}  // namespace

void botaonoturno::preset(std::string_view field, const player::FieldValue& value) {
  const std::array<std::pair<std::string_view, std::string*>, 6> names{{{"FontAssetA", &FontAssetA},
                                                                        {"FontMaterialA", &FontMaterialA},
                                                                        {"FontAssetB", &FontAssetB},
                                                                        {"FontMaterialB", &FontMaterialB},
                                                                        {"bible1", &bible1},
                                                                        {"bible2", &bible2}}};
  for (const auto& [name, target] : names) {
    // Name and type must both match: a known field that comes with something other than a string
    // falls through to the base class, as an unknown one does.
    if (field == name && std::holds_alternative<std::string>(value)) {
      *target = std::get<std::string>(value);
      return;
    }
  }
  Controller::preset(field, value);
}

void botaonoturno::on_create() {
  listen(player().get("ButtonNoturno").get<player::Button>(), [this] { Clicknotur(); });
  player::Player& p = player();
  // OnClickRateUs is static and needs only the player, so this handler captures that and not the
  // controller.
  listen(p.get("Buttonrate").get<player::Button>(), [&p] { OnClickRateUs(p); });
  liga = ligado::acion;
}

void botaonoturno::on_frame() {
  const std::uint64_t look = liga ? 1U : 0U;
  if (applied_.holds(player(), look)) return;
  // The label names the look in force, not the one that a press would bring.
  player().get("ButtonNoturno").get_in_subtree<player::Label>().set_text(liga ? "Modo Escuro" : "Modo Claro");
  for (const char* name : controls) {
    if (liga) {
      style_control(name, FontAssetA, FontMaterialA, dark_control);
    } else {
      style_control(name, FontAssetB, FontMaterialB, light_control);
    }
  }
  player().get("Imagenotu").get<player::Image>().set_sprite(liga ? bible1 : bible2);
  // Recorded last, so that an exception from a lookup above leaves the look unrecorded and the
  // next frame tries again.
  applied_.applied(player(), look);
}

void botaonoturno::style_control(const char* name, const std::string& font_asset, const std::string& material,
                                 player::Color color) const {
  player::Object& control = player().get(name);
  auto& label = control.get_in_subtree<player::Label>();
  label.set_font_asset(font_asset);
  label.set_material(material);
  control.get<player::Button>().target_image().set_color(color);
}

void botaonoturno::Clicknotur() { liga = !liga; }

// What became of the address is not looked at; a failure to hand it over ends the handler before
// the log line.
void botaonoturno::OnClickRateUs(player::Player& player) {
  player.services().url_opener().open(sharing::rate_address(player.services().app_identifier()));
  player.log().info("Avalie-nos");
}

}  // namespace appearance
