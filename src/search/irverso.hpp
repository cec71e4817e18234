#pragma once
// On the reading page: once the page has built a column opened from a search result, scrolls it
// so that the verse found stands at the top of the view. The page's own build runs as for any
// chapter; this only moves the scroll bar afterwards, as a reader's drag would.

#include <cstdint>

#include "player/Controller.hpp"

namespace search {

class irverso final : public player::Controller {
 public:
  static constexpr std::string_view reading_view = "PanelScroolView";
  static constexpr std::string_view column = "Panel2";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override { return {reading_view, column}; }

  void on_create() override;
  void on_frame() override;

  std::int32_t verso = 0;  // the verse to bring up; 0 once done
  bool viu_construcao = false;  // the page's build has been seen running

 private:
  void bring_to_top();
};

}  // namespace search
