#include "app/sharing/share1.hpp"

#include "app/common/PlainTextShare.hpp"
#include "app/sharing/StoreLinks.hpp"
#include "genesis_app_settings.hpp"
#include "player/Object.hpp"
#include "player/Player.hpp"
#include "player/WidgetNames.hpp"

namespace sharing {

void share1::on_create() {
  player::Object* button = player().find(share_button);
  if (button == nullptr) return;
  player::Player& p = player();
  listen(button->get<player::Button>(), [&p] { OnShareClicked(p); });
}

void share1::OnShareClicked(player::Player& player) {
  common::share_plain_text(player.bridge(), store_page_link(app::settings::store_host, player.app_identifier()));
}

}  // namespace sharing
