#pragma once
// The theme holder that outlives screen loads and exists once: every frame it copies the switch
// into the dark-look flag that every part of the app reads, and on the home screen it gives the
// title, the background, the chapter list's bar, the menu button and the chapter buttons the
// look in force.

#include <cstdint>
#include <string>

#include "player/Controller.hpp"
#include "player/LookStamp.hpp"

namespace player {
class Label;
}

namespace appearance {

class ligado final : public player::Controller {
 public:
  // The dark look is on.
  static inline bool acion = false;

  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_load() override;
  void on_create() override;
  void on_frame() override;

  // Font asset and shared material of the title, "Buttonget" and the chapter buttons' labels,
  // dark (AA) and light (BB).
  std::string FontAssetAA;
  std::string FontMaterialAA;
  std::string FontAssetBB;
  std::string FontMaterialBB;
  // The active buttons under "Container" at creation, plus one: the chapter-button loop stops
  // one short of it.
  std::int32_t buttonstotal = 0;
  // The chapter button being restyled.
  std::string buname;

 private:
  struct Look;
  void restyle_home(const Look& look);
  static void set_face(player::Label& label, const std::string& font_asset, const std::string& material);

  player::LookStamp applied_;
};

}  // namespace appearance
