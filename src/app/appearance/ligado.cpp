/*
 * Carries the switch's flag to the rest of the app through acion and, on the home screen, dresses
 * the title, bars and chapter buttons to match. Each frame copies the flag first, then packs it
 * with the button count into one value and compares that with applied_; restyle_home runs only on
 * a difference. The count comes from on_create, which walks the tree under "Container", so buttons
 * that become active later do not change it.
 */
#include "app/appearance/ligado.hpp"

#include <array>

#include "app/appearance/botaonoturno.hpp"
#include "app/common/Rgba.hpp"
#include "app/common/Survivor.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace appearance {

using common::rgba;

// The two strings are references to the controller's own fields, so a Look is cheap to build for
// one call but must not outlive them.
struct ligado::Look {
  const std::string& font_asset;
  const std::string& material;
  player::Color canvas;
  player::Color list_bar;
  player::Color list_handle;
  player::Color menu_button;
};

namespace {

// Counts at most one button for each object and goes down only into active children, so an
// inactive child hides its whole subtree. The starting object's own active state is not looked at.
// Three active button children and one inactive one under a plain container give 3.
int active_buttons_in(const player::Object& object) {
  int count = object.find<player::Button>() != nullptr ? 1 : 0;
  for (const auto& child : object.children()) {
    if (child->active_self()) count += active_buttons_in(*child);
  }
  return count;
}

}  // namespace

void ligado::preset(std::string_view field, const player::FieldValue& value) {
  const std::array<std::pair<std::string_view, std::string*>, 4> names{{{"FontAssetAA", &FontAssetAA},
                                                                        {"FontMaterialAA", &FontMaterialAA},
                                                                        {"FontAssetBB", &FontAssetBB},
                                                                        {"FontMaterialBB", &FontMaterialBB}}};
  for (const auto& [name, target] : names) {
    if (field == name && std::holds_alternative<std::string>(value)) {
      *target = std::get<std::string>(value);
      return;
    }
  }
  if (field == "buttonstotal" && std::holds_alternative<std::int64_t>(value)) {
    // Narrowed to 32 bits; on_create replaces it with its own count.
    buttonstotal = static_cast<std::int32_t>(std::get<std::int64_t>(value));
    return;
  }
  Controller::preset(field, value);
}

void ligado::on_load() { common::stay_alone(*this); }

void ligado::on_create() {
  acion = false;
  const int buttons = active_buttons_in(player().get("Container"));
  log().info("buttons.length = " + player::number_text(buttons));
  buttonstotal = buttons + 1;
}

void ligado::on_frame() {
  // Copied before the screen check, because controllers of other screens, such as mudarcor, read
  // acion while the home screen's objects are not there to be styled.
  acion = botaonoturno::liga;
  if (player().active_screen_name() != "inicio") return;
  // The chapter loop's end is part of the look: a different count styles different buttons.
  const std::uint64_t look =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(buttonstotal)) << 1U) | (acion ? 1U : 0U);
  // Bit 0 is the look and the bits above it the count, so no two pairs share a value: a
  // buttonstotal of 5 gives 11 when dark and 10 when light.
  if (applied_.holds(player(), look)) return;
  if (acion) {
    restyle_home(
        {FontAssetAA, FontMaterialAA, rgba(55, 164, 180), rgba(110, 171, 168), rgba(0, 255, 212), rgba(0, 255, 212)});
  } else {
    restyle_home(
        {FontAssetBB, FontMaterialBB, rgba(178, 177, 85), rgba(165, 171, 110), rgba(255, 235, 53), rgba(255, 235, 53)});
  }
  applied_.applied(player(), look);
}

void ligado::restyle_home(const Look& look) {
  set_face(player().get("Titulo").get<player::Label>(), look.font_asset, look.material);
  player().get("Canvas").get<player::Image>().set_color(look.canvas);
  player().get("Scrollbarlate").get<player::Image>().set_color(look.list_bar);
  player().get("Handlelate").get<player::Image>().set_color(look.list_handle);
  player().get("ButtonMenu").get<player::Image>().set_color(look.menu_button);
  set_face(player().get("Buttonget").get_in_subtree<player::Label>(), look.font_asset, look.material);
  // Styled apart from the loop, so "Button1" gets its face even when the loop does not run, as
  // with one counted button, where buttonstotal is 2.
  set_face(player().get("Button1").get_in_subtree<player::Label>(), look.font_asset, look.material);
  // Stops one short of the buttons counted at creation: the last counted one keeps its designed face.
  for (std::int32_t i = 1; i < buttonstotal - 1; ++i) {
    // With four counted buttons buttonstotal is 5, so this names "Button1" to "Button3".
    buname = "Button" + player::number_text(i);
    player().get(buname).get_in_subtree<player::Label>().set_font_asset(look.font_asset);
    player().get(buname).get_in_subtree<player::Label>().set_material(look.material);
  }
}

void ligado::set_face(player::Label& label, const std::string& font_asset, const std::string& material) {
  label.set_font_asset(font_asset);
  label.set_material(material);
}

}  // namespace appearance
