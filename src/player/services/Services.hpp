#pragma once
// What the platform lends the app beyond screens and input. A backend fills what it has; a
// service it lacks makes the player call that asks for it fail (a Failure, caught by the guard).

#include <memory>

#include "player/services/AdClient.hpp"
#include "player/services/AndroidBridge.hpp"
#include "player/services/AppStateNotifier.hpp"
#include "player/services/Clipboard.hpp"
#include "player/services/FileExchange.hpp"
#include "player/services/ScreenSaver.hpp"
#include "player/services/Speech.hpp"
#include "player/services/UrlOpener.hpp"

namespace player {

struct Services {
  std::unique_ptr<AndroidBridge> bridge;
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<UrlOpener> url_opener;
  // None: the player's own notifier, fed by the frame input.
  std::unique_ptr<AppStateNotifier> app_states;
  std::unique_ptr<AdClient> ads;
  // None: there is no screen saver to hold off, and asking to is no failure.
  std::unique_ptr<ScreenSaver> screen_saver;
  std::unique_ptr<Speech> speech;
  // None: the platform has no way to hand files to the person or take them from them.
  std::unique_ptr<FileExchange> file_exchange;
};

}  // namespace player
