#include "app/appearance/mudarcor.hpp"

#include <array>

#include "app/appearance/ligado.hpp"
#include "app/common/Rgba.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace appearance {

using common::rgba;

namespace {

constexpr std::array tools{"Handle",     "Panelbuttonprocurar", "Panelbuttonsize", "Panelbuttonmarcador",
                           "Buttonhino", "Buttoncompartilhar"};

}  // namespace

void mudarcor::on_frame() {
  aciona = ligado::acion;
  const std::uint64_t look = aciona ? 1U : 0U;
  if (applied_.holds(player(), look)) return;
  if (aciona) {
    restyle_page({rgba(240, 255, 255), rgba(0, 15, 34), rgba(110, 171, 168), rgba(0, 255, 212)});
  } else {
    restyle_page({rgba(0, 0, 0), rgba(255, 255, 255), rgba(250, 183, 72), rgba(255, 235, 53)});
  }
  applied_.applied(player(), look);
}

void mudarcor::restyle_page(const Look& look) const {
  // While the page is being built its column is away from the view and there is no heading to
  // colour; the rest of the look still applies, so a dark page does not flash light.
  if (auto* heading = player().get("PanelScroolView").find_in_subtree<player::Text>()) heading->set_color(look.heading);
  player().get("background").get<player::Image>().set_color(look.background);
  player().get("Scrollbar").get<player::Image>().set_color(look.bar);
  for (const char* name : tools) player().get(name).get<player::Image>().set_color(look.tools);
}

}  // namespace appearance
