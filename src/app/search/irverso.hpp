#pragma once
// On the reading page: once the page has built a column opened from a search result, scrolls it
// so that the verse found stands at the top of the view. The page's own build runs as for any
// chapter; this only moves the scroll bar afterwards, as a reader's drag would.

#include <cstdint>

#include "player/Controller.hpp"

namespace search {

class irverso final : public player::Controller {
 public:
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {"PanelScroolView", "Panel2"};
  }

  void on_create() override;
  void on_frame() override;

  std::int32_t verso = 0;       // the verse to bring up; 0 once done
  bool viu_construcao = false;  // the page's build has been seen running
};

}  // namespace search
