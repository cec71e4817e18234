#pragma once
// The verse selection bar: "Buttoncompartilhar" opens it and turns selection mode on, its close
// button ends the selection, and its share button sends the selected verses with the heading of
// the chapter on show through the plain-text share request. The handlers are class-level: they
// need the player, not the controller.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/Controller.hpp"

namespace reader {

class share2 final : public player::Controller {
 public:
  static inline bool compartilhamento = false;  // selection mode is on
  static inline std::string compartilhar;       // the share text being composed
  static inline std::int32_t trava = 0;         // 1 from a share request until the bar closes

  static constexpr std::string_view mode_button = "Buttoncompartilhar";
  static constexpr std::string_view bar = "fundo botoes2";
  static constexpr std::string_view close_button = "Buttonsair";
  static constexpr std::string_view share_button = "Buttoncompartilhar2";
  static constexpr std::string_view count_label = "Textelemento";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {mode_button, bar, close_button, share_button, count_label};
  }

  void on_create() override;

  static void compart(player::Player& player);
  static void sair(player::Player& player);
  static void compart2(player::Player& player);
  static void OnShareClicked(player::Player& player);
};

}  // namespace reader
