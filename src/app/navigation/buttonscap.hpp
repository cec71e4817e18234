#pragma once
// Chapter stepping on the reading screen: the previous and next arrows, wrapping around at both
// ends of the book.

#include <cstdint>

#include "player/Controller.hpp"

namespace navigation {

class buttonscap final : public player::Controller {
 public:
  // Index of the chapter on the reading screen, 0 to 49; kept after the screen ends.
  static inline std::int32_t capitulo = 0;
  // Number of chapters.
  static inline std::int32_t maxcapitulo = 0;

  static constexpr std::string_view left_button = "Buttonleft";
  static constexpr std::string_view right_button = "Buttonright";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override { return {left_button, right_button}; }

  void on_create() override;
  void Clickl();
  void Clickr();
};

}  // namespace navigation
