#pragma once
// The home screen's theme switch: "ButtonNoturno" flips the look, and every frame the side
// menu's four controls and its picture are given the look in force. It also wires the rate
// button, which opens the app's page in the store app.

#include <string>
#include <string_view>
#include <vector>

#include "player/Controller.hpp"
#include "player/LookStamp.hpp"
#include "player/Math.hpp"

namespace appearance {

class botaonoturno final : public player::Controller {
 public:
  // The look as the switch sets it: true is the dark look.
  static inline bool liga = false;

  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {"ButtonNoturno", "Buttonrate", "Buttonshare", "ButtonMarcas", "Imagenotu"};
  }

  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_create() override;
  void on_frame() override;
  void Clicknotur();
  static void OnClickRateUs(player::Player& player);

  // Font asset and shared material of the four controls' labels, dark (A) and light (B).
  std::string FontAssetA;
  std::string FontMaterialA;
  std::string FontAssetB;
  std::string FontMaterialB;
  // Sprites of "Imagenotu": dark, light.
  std::string bible1;
  std::string bible2;

 private:
  void style_control(const char* name, const std::string& font_asset, const std::string& material,
                     player::Color color) const;

  player::LookStamp applied_;
};

}  // namespace appearance
