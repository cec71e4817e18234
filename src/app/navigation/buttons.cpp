#include "app/navigation/buttons.hpp"

#include "app/navigation/Scriptbutton.hpp"
#include "app/navigation/buttonscap.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace navigation {

void buttons::on_create() {
  player().get(chapter_scrollbar).get<player::Scrollbar>().set_value(1.0F);
  for (int number = 1; number <= handler_slots; ++number) {
    player::Object* object = player().find("Button" + player::number_text(number));
    auto* button = object != nullptr ? object->find<player::Button>() : nullptr;
    if (button == nullptr) break;
    listen(*button, [this, number] { Button(number); });
  }
}

void buttons::Button(int number) {
  // A button past the book names no chapter; the reading screen must never get such an index.
  if (number > buttonscap::maxcapitulo) return;
  Scriptbutton::buttoncapi2 = number - 1;
  player().load_screen("pagina1");
}

}  // namespace navigation
