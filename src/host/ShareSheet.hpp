#pragma once
// The share sheet of a backend without a system one (the desktop, a browser without a share
// function): objects of the player's overlay over the app, which take all of its input while they
// are up. A scrim dims the app; on it a card titled "Compartilhar" shows the shared text, wrapped,
// in a scroll view (drag, wheel or its bar) past a height, and offers "Copiar", which puts the text
// on the clipboard service and then reads "Copiado" ("Não copiado" when the clipboard refused),
// and "Fechar". The back key or a press beside the card closes it too. The app goes on running its
// frames underneath and hears of no change of its state. The sheet takes the look in force (light
// or dark) when it comes up. The text is only ever set as text.
//
// Places are canvas units, y up, as for the app's screens: the card is as tall as its text needs,
// between the least and the most text heights, and stands in the middle of the canvas.

#include <functional>
#include <string>

#include "player/scene/ObjectId.hpp"

namespace player {
class DesignLibrary;
class Object;
class Player;
}  // namespace player

namespace host {

class ShareSheet {
 public:
  static constexpr float least_text_height = 90.0F;
  static constexpr float most_text_height = 740.0F;
  // Canvas units the text moves for one notch of the wheel.
  static constexpr float wheel_step = 90.0F;

  // The shapes the sheet is drawn with, under names of their own.
  static void add_sprites(player::DesignLibrary& designs);

  // `dark_look` answers whether the app shows its dark look (none: always the light one).
  ShareSheet(player::Player& player, std::function<bool()> dark_look);
  ~ShareSheet();
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  // Brings the sheet up with the text, in place of one already up.
  void show(std::string text);
  // Takes the sheet away at the end of the frame; from now on it is no longer shown.
  void close();
  void copy();

  [[nodiscard]] bool shown() const;
  [[nodiscard]] const std::string& text() const { return text_; }
  // The sheet's root in the overlay while it is shown.
  [[nodiscard]] const player::Object* root() const;

 private:
  struct Look;
  static const Look& look(bool dark_look);
  void build(const Look& look);
  void build_text(player::Object& card, const Look& look, float full_height, float shown_height) const;

  player::Player& player_;
  std::function<bool()> dark_look_;
  std::string text_;
  player::ObjectId root_ = player::no_object;
  player::ObjectId copy_label_ = player::no_object;
};

}  // namespace host
