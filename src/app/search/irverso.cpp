/*
 * Waits for the reading page to build its column, then scrolls to the verse a search asked for and
 * marks the query in it. on_frame moves through stages: verso above 0 waits for a build to be seen
 * and to end, and marcado then keeps the marks until a press, a scroll or a new build.
 */
#include "app/search/irverso.hpp"

#include "app/reader/ColumnScroll.hpp"
#include "app/reader/pagina2.hpp"
#include "app/search/SearchIndex.hpp"
#include "app/search/busca.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace search {

using reader::pagina2;

// Takes the target and clears it, so that a page opened later without a search neither jumps nor
// marks anything.
void irverso::on_create() {
  verso = busca::versoalvo;
  busca::versoalvo = 0;
  termo = busca::termoalvo;
  busca::termoalvo.clear();
  viu_construcao = false;
  marcado = false;
  rolagem.reset();
}

// The column is complete in the frame whose build step was the last one, after the page's step.
void irverso::on_frame() {
  if (marcado) {
    if (!rolagem) {
      // Read one frame after the jump, so that the jump itself is not taken for the reader's
      // scrolling.
      rolagem = scroll_value();
    } else if (player().pointer_pressed() || scroll_value() != *rolagem || pagina2::fram != pagina2::idle) {
      clear_marks();
    }
    return;
  }
  if (verso <= 0) return;
  if (pagina2::fram != pagina2::idle) {
    viu_construcao = true;
    return;
  }
  // The page is idle before its build as well as after it, so idle counts only once a build has
  // been seen.
  if (!viu_construcao) return;
  const std::int32_t target = verso;
  verso = 0;
  // valores is one past the last verse: at 32 the last one is 31.
  if (target >= pagina2::valores) return;
  reader::column_scroll::bring_to_top(player(), "Textcomp" + player::number_text(target));
  mark_column();
  marcado = true;
}

// Verse objects read "N text\n"; the marks fall on the text after the number.
void irverso::mark_column() const {
  for (std::int32_t i = 1; i < pagina2::valores; ++i) {
    player::Object* verse = player().find("Textcomp" + player::number_text(i));
    if (verse == nullptr) continue;
    auto& text = verse->get<player::Text>();
    // Without a space, npos + 1 wraps to 0 and the verse is skipped. In "12 text" body is 3, which
    // is added back to each mark.
    const std::size_t body = text.text().find(' ') + 1;
    if (body == 0) continue;
    std::vector<player::Text::Mark> marks;
    for (const auto& [begin, end] :
         SearchIndex::marks(termo, FoldedText::fold(std::string_view(text.text()).substr(body)))) {
      marks.push_back({body + begin, body + end});
    }
    text.set_marks(std::move(marks));
  }
}

void irverso::clear_marks() {
  marcado = false;
  rolagem.reset();
  for (std::int32_t i = 1; i < pagina2::valores; ++i) {
    if (player::Object* verse = player().find("Textcomp" + player::number_text(i))) {
      verse->get<player::Text>().set_marks({});
    }
  }
}

float irverso::scroll_value() const { return player().get("Scrollbar").get<player::Scrollbar>().value(); }

}  // namespace search
