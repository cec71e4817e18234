/*
 * Carries one full-screen ad through its cycle: load, store, show, and load again after a close or
 * a failed opening. The network answers through callbacks that can outlast the slot, so these take
 * their own copies of the names and the owner's id, plus the player's log. They touch the slot
 * only after the owner proves to be alive.
 */
#include "app/ads/FullScreenSlot.hpp"

#include "player/Controller.hpp"
#include "player/Log.hpp"
#include "player/Player.hpp"

namespace ads {
namespace {

std::string with(std::string_view text, std::string_view object_text) {
  return std::string(text) + std::string(object_text);
}

}  // namespace

bool FullScreenSlot::Owner::lives() const { return player->lives(id); }

// Notes the player and the id, not the controller, so that the test still works once the
// controller is gone.
FullScreenSlot::Owner FullScreenSlot::owner() const { return {&owner_.player(), owner_.id()}; }

const player::Log& FullScreenSlot::log() const { return owner_.player().log(); }

void FullScreenSlot::load(std::string_view unit, const player::AdRequest& request) {
  // Emptied before the request, so holds_ad() is false until the new ad arrives, and stays false
  // if the load fails.
  ad_.reset();
  log().info(with("Loading the ", names_.inline_name) + ".");
  owner_.player().services().ads().load(
      owner_, format_, unit, request,
      [this, alive = owner(), &log = log(), names = names_](std::unique_ptr<player::FullScreenAd> ad,
                                                            std::optional<player::AdError> error) {
        // A missing ad counts as a failure even without an error; the log line then ends with no
        // reason text.
        if (error || !ad) {
          log.error(with(names.inline_name, " failed to load an ad with error : ") + (error ? error->text : ""));
          return;
        }
        log.info(with(names.title, " loaded with response : ") + ad->response_info().value_or(""));
        if (alive.lives()) loaded(std::move(ad));
      });
}

void FullScreenSlot::loaded(std::unique_ptr<player::FullScreenAd> ad) {
  ad_ = std::move(ad);
  register_event_handlers(*ad_);
}

void FullScreenSlot::register_event_handlers(player::FullScreenAd& ad) {
  const player::Log& out = log();
  // An owned copy, since the handlers run long after this call.
  const std::string title(names_.title);
  player::AdEvents events;
  events.paid = [&out, title](const player::AdValue& value) {
    out.info(title + " paid " + std::to_string(value.amount) + " " + value.currency + ".");
  };
  events.impression_recorded = [&out, title] { out.info(title + " recorded an impression."); };
  events.clicked = [&out, title] { out.info(title + " was clicked."); };
  events.full_screen_opened = [&out, title] { out.info(title + " full screen content opened."); };
  events.full_screen_closed = [this, alive = owner(), &out, title] {
    out.info(title + " full screen content closed.");
    if (alive.lives()) reload_();
  };
  events.full_screen_failed = [this, alive = owner(), &out, title](const player::AdError& error) {
    out.error(title + " failed to open full screen content with error : " + error.text);
    if (alive.lives()) reload_();
  };
  ad.set_events(std::move(events));
}

void FullScreenSlot::show() {
  // An ad that is held but cannot be shown is logged as not ready, the same as no ad at all.
  if (ad_ && ad_->can_show()) {
    log().info(with("Showing ", names_.inline_name) + ".");
    ad_->show();
    return;
  }
  log().error(with(names_.title, " is not ready yet."));
}

}  // namespace ads
