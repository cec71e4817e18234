/*
 * Lends out the services that the backend placed in Services. Each call looks at its slot afresh,
 * and an empty slot either throws, answers null or is passed over, depending on the method.
 */
#include "player/services/PlatformServices.hpp"

#include "player/Failure.hpp"
#include "player/services/Services.hpp"

namespace player {
namespace {

// Turns an empty slot into a Failure that names the service: a null clipboard gives "this platform
// has no clipboard".
template <class Service>
Service& present(const std::unique_ptr<Service>& service, const char* what) {
  if (!service) throw Failure(std::string("this platform has no ") + what);
  return *service;
}

}  // namespace

AndroidBridge& PlatformServices::bridge() const { return present(services_.bridge, "bridge to Android objects"); }
Clipboard& PlatformServices::clipboard() const { return present(services_.clipboard, "clipboard"); }
UrlOpener& PlatformServices::url_opener() const { return present(services_.url_opener, "URL opener"); }
AdClient& PlatformServices::ads() const { return present(services_.ads, "ad network"); }
Speech& PlatformServices::speech() const { return present(services_.speech, "voice to read aloud"); }

// Answers null instead of throwing, so the caller must test the pointer before use.
Speech* PlatformServices::find_speech() const { return services_.speech.get(); }

FileExchange* PlatformServices::find_file_exchange() const { return services_.file_exchange.get(); }

void PlatformServices::hold_off_screen_saver(bool held) const {
  if (services_.screen_saver) services_.screen_saver->hold_off(held);
}

}  // namespace player
