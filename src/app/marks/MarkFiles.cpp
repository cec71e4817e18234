/*
 * Offers the reader's marks as a file and merges a picked file into the same store, telling the
 * outcome in the notice text. Without a file exchange on_create hides the controls and wires no
 * handler, which is why export_marks and import_marks use exchange_ without checking it. An import
 * has two halves: the picker's callback only hands the result over, and take() then parses, checks
 * and merges it.
 */
#include "app/marks/MarkFiles.hpp"

#include <stdexcept>

#include "app/marks/MarkList.hpp"
#include "app/reader/MarkStore.hpp"
#include "app/reader/destaque.hpp"
#include "player/Failure.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/services/PlatformServices.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace marks {
namespace {

using reader::MarkStore;

// One takes the singular and zero the plural: "1 novo", "0 novos".
std::string count_of(std::size_t count, const char* one, const char* many) {
  return player::number_text(static_cast<std::int32_t>(count)) + " " + (count == 1 ? one : many);
}

// The notice keeps to one line: a long file name is cut.
std::string shown_name(const std::string& name) { return MarkList::first_line(name, 24); }

std::string merged_text(const std::string& name, const MarkStore::Merged& merged) {
  return "De " + shown_name(name) + ": " + count_of(merged.added.size(), "novo", "novos") + ", " +
         count_of(merged.changed.size(), "alterado", "alterados") + ", " +
         count_of(merged.kept, "como estava", "como estavam");
}

// Left in the scene, whose look follows them by name, but neither drawn nor pressed.
void hide(player::Object& object) {
  if (auto* image = object.find<player::Image>()) image->set_enabled(false);
  if (auto* button = object.find<player::Button>()) button->set_enabled(false);
  if (auto* text = object.find<player::Text>()) text->set_enabled(false);
  for (const auto& child : object.children()) hide(*child);
}

}  // namespace

void MarkFiles::on_create() {
  exchange_ = player().services().find_file_exchange();
  tell("");
  if (exchange_ == nullptr) {
    for (const std::string_view name : {export_button, import_button, notice}) hide(player().get(name));
    return;
  }
  listen(player().get(export_button).get<player::Button>(), [this] { export_marks(); });
  listen(player().get(import_button).get<player::Button>(), [this] { import_marks(); });
}

void MarkFiles::export_marks() {
  const MarkStore* store = reader::destaque::marcas.get();
  // With no store loaded the press does nothing and the notice stays as it was.
  if (store == nullptr) return;
  if (!exchange_->offer(file_name, media_type, store->document())) {
    tell("O navegador recusou o arquivo das marcas.");
    return;
  }
  tell("Exportado: " + count_of(store->marks().size(), "versículo", "versículos") + " em " + file_name);
}

// The picked file comes back outside the frames; it is taken in at the next one.
void MarkFiles::import_marks() {
  // Clears the last outcome, so that it is not read as the result of the import now starting.
  tell("");
  player::Player& p = player();
  const player::ControllerId self = id();
  exchange_->pick(".json,application/json", MarkStore::largest_file,
                  [&p, self, this](const player::FileExchange::Picked& picked) {
                    // The file is captured by copy, because the callback's reference need not last
                    // until the step runs. The callback itself uses only the player and the
                    // controller's id; the controller's members are touched inside the step handed
                    // over.
                    p.hand_over(self, [this, picked] { take(picked); });
                  });
}

void MarkFiles::take(const player::FileExchange::Picked& picked) {
  // Looked up afresh rather than carried over from the press, since the store may have changed
  // while the picker was open.
  MarkStore* store = reader::destaque::marcas.get();
  if (store == nullptr) return;
  // The log gets the full name and the reason; the notice gets only the shortened name and a fixed
  // sentence.
  const auto refuse = [&](const std::string& why) {
    log().info("marks file " + picked.name + " refused (" + why + "); nothing imported");
    tell("Arquivo recusado: " + shown_name(picked.name) + " não é um arquivo de marcas.");
  };
  if (!picked.error.empty()) {
    refuse(picked.error);
    return;
  }
  MarkStore::Marks marks;
  try {
    marks = MarkStore::parse(picked.bytes);
    // Both checks come before the merge, so a file that fails either one is refused with the store
    // untouched.
    MarkStore::check_verses(marks);
  } catch (const std::exception& why) {
    refuse(why.what());
    return;
  }
  // Kept apart from the parsing above because a failure here concerns storing the marks, not the
  // file, and needs a different notice. Only player::Failure is caught; another exception leaves
  // take().
  try {
    tell(merged_text(picked.name, store->merge(marks)));
  } catch (const player::Failure& failed) {
    log().error(failed.what());
    tell("As marcas não puderam ser guardadas; nada foi importado.");
  }
}

void MarkFiles::tell(const std::string& text) { player().get(notice).get<player::Text>().set_text(text); }

}  // namespace marks
