#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "text/Face.hpp"
#include "text/TextStyle.hpp"

struct FT_LibraryRec_;

namespace text {

// The font families built into the program and the faces read from them. A face is read the
// first time it is asked for, so that start-up pays only for the faces the first screen shows.
//
// Families: "arial" (Liberation Sans, also "liberation-sans"), "dejavu-sans", "dejavu-serif",
// "caladea", "carlito" and, when the build found them, "liberation-serif", "liberation-mono" and "dejavu-sans-mono".
// Names match without regard to ASCII case. Not safe to share between threads.
class FontLibrary {
 public:
  static constexpr std::string_view fallback_family = "arial";

  FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  FontLibrary(FontLibrary&&) = delete;
  FontLibrary& operator=(FontLibrary&&) = delete;
  ~FontLibrary() = default;

  [[nodiscard]] bool knows(std::string_view family) const;
  // A family the library does not know is set in the fallback family; a family without a bold
  // face is set in its regular face. The face lives as long as the library.
  Face& face(std::string_view family, Weight weight);
  // While nothing is drawn, FreeType's faces need not stay open (with what the hinter worked out
  // for each size): each face opened is closed, and read again when it is next drawn.
  void let_go_of_freetype_faces();

 private:
  struct FreeTypeDeleter {
    void operator()(FT_LibraryRec_* library) const;
  };
  struct FaceSlot {
    std::string_view file;
    std::span<const unsigned char> bytes;
    std::unique_ptr<Face> face;
  };
  struct Family {
    std::string_view name;
    std::size_t regular;
    std::size_t bold;
  };

  [[nodiscard]] std::optional<std::size_t> slot_of(std::string_view file) const;
  [[nodiscard]] std::optional<std::size_t> family_index(std::string_view name) const;

  // Declared first so that it is released after every face made from it.
  std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter> library_;
  std::vector<FaceSlot> slots_;
  std::vector<Family> families_;
};

}  // namespace text
