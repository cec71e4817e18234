#include "app/search/irverso.hpp"

#include "app/reader/ColumnScroll.hpp"
#include "app/reader/pagina2.hpp"
#include "app/search/busca.hpp"
#include "player/NumberText.hpp"

namespace search {

using reader::pagina2;

void irverso::on_create() {
  verso = busca::versoalvo;
  busca::versoalvo = 0;
  viu_construcao = false;
}

// The column is complete in the frame whose build step was the last one, after the page's step.
void irverso::on_frame() {
  if (verso <= 0) return;
  if (pagina2::fram != pagina2::idle) {
    viu_construcao = true;
    return;
  }
  if (!viu_construcao) return;
  const std::int32_t target = verso;
  verso = 0;
  if (target < pagina2::valores)
    reader::column_scroll::bring_to_top(player(), "Textcomp" + player::number_text(target));
}

}  // namespace search
