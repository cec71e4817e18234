/*
 * Maps a family name and weight to a face, in two steps: the name picks a Family, and the Family
 * holds indices into the slots, one slot for each embedded font file. The constructor fills both
 * lists once and nothing adds to them later, so the indices stay good. Faces are made inside their
 * slots by face() on first use, and an unknown name ends at the family at fallback_index.
 */
#include "text/FontLibrary.hpp"

#include <ft2build.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include FT_FREETYPE_H

#include "genesis_fonts.hpp"

namespace text {
namespace {

constexpr std::size_t fallback_index = 0;

struct FamilyFiles {
  std::string_view name;
  std::string_view regular;
  std::string_view bold;
};

// Listed with the fallback family at fallback_index.
constexpr std::array family_files{
    FamilyFiles{"arial", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"},
    FamilyFiles{"liberation-sans", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"},
    FamilyFiles{"dejavu-sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    FamilyFiles{"dejavu-serif", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"},
    FamilyFiles{"caladea", "Caladea-Regular.ttf", "Caladea-Bold.ttf"},
    FamilyFiles{"carlito", "Carlito-Regular.ttf", "Carlito-Bold.ttf"},
    FamilyFiles{"liberation-serif", "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"},
    FamilyFiles{"liberation-mono", "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf"},
    FamilyFiles{"dejavu-sans-mono", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"},
};

char ascii_lower(char letter) {
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool same_family_name(std::string_view left, std::string_view right) {
  // This form of equal takes both ends and so compares lengths too: a name that is only the
  // beginning of another does not match.
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

FT_Library start_freetype() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType did not start");
  return library;
}

}  // namespace

void FontLibrary::FreeTypeDeleter::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

FontLibrary::FontLibrary() : library_(start_freetype()) {
  // The slots come first because slot_of() searches them while the families are built.
  for (const fonts::EmbeddedFile& file : fonts::embedded_files()) {
    slots_.push_back(FaceSlot{.file = file.name, .bytes = file.bytes, .face = nullptr});
  }
  for (const FamilyFiles& files : family_files) {
    const std::optional<std::size_t> regular = slot_of(files.regular);
    // A family without its regular file is left out, and its name then resolves to the fallback. A
    // missing bold file gets the regular slot's index, so face() needs no check of its own.
    if (!regular) continue;
    families_.push_back(
        Family{.name = files.name, .regular = *regular, .bold = slot_of(files.bold).value_or(*regular)});
  }
  // face() uses fallback_index unchecked, so construction stops unless the fallback family stands
  // there. Had its regular file been absent, the next family would have moved into its place.
  if (families_.empty() || families_[fallback_index].name != fallback_family) {
    throw std::logic_error("the program was built without the fallback font family");
  }
}

bool FontLibrary::knows(std::string_view family) const { return family_index(family).has_value(); }

Face& FontLibrary::face(std::string_view family, Weight weight) {
  const Family& chosen = families_[family_index(family).value_or(fallback_index)];
  FaceSlot& slot = slots_[weight == Weight::bold ? chosen.bold : chosen.regular];
  // Families naming the same file share a slot, so "arial" and "liberation-sans" give the same
  // Face object.
  if (!slot.face) slot.face = std::make_unique<Face>(*library_, slot.bytes, std::string(slot.file));
  return *slot.face;
}

void FontLibrary::let_go_of_freetype_faces() {
  for (FaceSlot& slot : slots_) {
    // Slots not asked for yet hold null. The Face objects themselves stay, so references that
    // face() gave out remain valid.
    if (slot.face) slot.face->let_go_of_freetype();
  }
}

std::optional<std::size_t> FontLibrary::slot_of(std::string_view file) const {
  const auto found =
      std::find_if(slots_.begin(), slots_.end(), [file](const FaceSlot& slot) { return slot.file == file; });
  if (found == slots_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - slots_.begin());
}

std::optional<std::size_t> FontLibrary::family_index(std::string_view name) const {
  const auto found = std::find_if(families_.begin(), families_.end(),
                                  [name](const Family& family) { return same_family_name(family.name, name); });
  if (found == families_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - families_.begin());
}

}  // namespace text
