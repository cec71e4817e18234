#pragma once
// On the reading page: once the page has built a column opened from a search result, scrolls it
// so that the verse found stands at the top of the view, and marks the query's words in every
// verse of the column until the reader scrolls it or taps. The page's own build runs as for any
// chapter; this only moves the scroll bar afterwards, as a reader's drag would.

#include <cstdint>
#include <optional>
#include <string>

#include "player/Controller.hpp"

namespace search {

class irverso final : public player::Controller {
 public:
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {"PanelScroolView", "Panel2", "Scrollbar"};
  }

  void on_create() override;
  void on_frame() override;

  std::int32_t verso = 0;        // the verse to bring up; 0 once done
  bool viu_construcao = false;   // the page's build has been seen running
  std::string termo;             // the query whose words are marked
  bool marcado = false;          // the column's verses hold its marks
  std::optional<float> rolagem;  // the scroll value the marks were shown at, from the frame after

 private:
  void mark_column() const;
  void clear_marks();
  [[nodiscard]] float scroll_value() const;
};

}  // namespace search
