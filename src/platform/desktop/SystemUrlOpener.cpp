#include "platform/desktop/SystemUrlOpener.hpp"

#include <SDL.h>

#include <string>

#include "player/Failure.hpp"

namespace desktop {
namespace {

bool is_web_address(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

void SystemUrlOpener::open(std::string_view url) {
  const std::string address(url);
  if (!is_web_address(url)) throw player::Failure("no program on this desktop opens " + address);
  if (SDL_OpenURL(address.c_str()) != 0) throw player::Failure("cannot open " + address + ": " + SDL_GetError());
}

}  // namespace desktop
