/*
 * Ties the share button to a handler that builds the store link from the configured host and the
 * app's identifier, then hands it to the platform bridge.
 */
#include "app/sharing/share1.hpp"

#include "app/common/PlainTextShare.hpp"
#include "app/sharing/StoreLinks.hpp"
#include "genesis_app_settings.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace sharing {

void share1::on_create() {
  player::Object* button = player().find(share_button);
  if (button == nullptr) return;
  player::Player& p = player();
  // Captures the player alone, since the static handler needs nothing else.
  listen(button->get<player::Button>(), [&p] { OnShareClicked(p); });
}

void share1::OnShareClicked(player::Player& player) {
  common::share_plain_text(player.services().bridge(),
                           store_page_link(app::settings::store_host, player.services().app_identifier()));
}

}  // namespace sharing
