#pragma once
// On the reading page: while the chapter's heading is scrolled out of the view at the top, the
// small label "RotuloCapitulo" at the top of the page names the chapter ("Gênesis 17"), so that
// the reader knows where they are; otherwise it is moved away. It takes no presses.

#include <cstdint>
#include <string_view>
#include <vector>

#include "player/Controller.hpp"
#include "player/LookStamp.hpp"

namespace reader {

class ChapterLabel final : public player::Controller {
 public:
  static constexpr std::string_view label = "RotuloCapitulo";
  static constexpr std::string_view label_text = "TextoRotulo";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {label, label_text, "PanelScroolView"};
  }

  void on_create() override;
  void on_frame() override;

 private:
  [[nodiscard]] static std::uint64_t page_key();
  [[nodiscard]] bool heading_out_of_view() const;
  void show(bool shown) const;

  float shown_x_ = 0.0F;
  player::LookStamp applied_;
};

}  // namespace reader
