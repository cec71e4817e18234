#pragma once
// The platform's services as controllers reach them: one object, `player().services()`. It
// lends what the backend filled into Services; asking for a service that the platform lacks
// throws Failure (caught by the guard), except the screen saver, which a platform without one
// simply has nothing to hold off of.

#include <string>

namespace player {

class AdClient;
class AndroidBridge;
class AppStateNotifier;
class Clipboard;
class FileExchange;
class Speech;
class UrlOpener;
struct Services;

class PlatformServices {
 public:
  // `app_states` is the platform's notifier where it brought one, else the player's own.
  PlatformServices(Services& services, AppStateNotifier& app_states, std::string app_identifier)
      : services_(services), app_states_(app_states), app_identifier_(std::move(app_identifier)) {}

  [[nodiscard]] AndroidBridge& bridge() const;
  [[nodiscard]] Clipboard& clipboard() const;
  [[nodiscard]] UrlOpener& url_opener() const;
  [[nodiscard]] AdClient& ads() const;
  [[nodiscard]] Speech& speech() const;
  // The voice, or none where the platform has no way to read aloud.
  [[nodiscard]] Speech* find_speech() const;
  [[nodiscard]] AppStateNotifier& app_states() const { return app_states_; }
  // The way to hand files to the person and take them, or none where the platform has none.
  [[nodiscard]] FileExchange* find_file_exchange() const;
  // Keeps the display awake (true) or lets the system's rule apply again.
  void hold_off_screen_saver(bool held) const;
  // The app's identifier (on Android, its package name).
  [[nodiscard]] const std::string& app_identifier() const { return app_identifier_; }

 private:
  Services& services_;
  AppStateNotifier& app_states_;
  std::string app_identifier_;
};

}  // namespace player
