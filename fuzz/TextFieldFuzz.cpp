// The text field's editing under any sequence of typing, erasing, setting and limits. The limit
// holds in characters; typing only appends and loses nothing that fits; erasing takes exactly one
// character; well-formed text stays well-formed; the placeholder shows exactly while it is empty.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "host/Host.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"
#include "text/Utf8Decoder.hpp"

namespace {

// Counts decoder steps, not bytes: "ã" is two bytes but one character. The loop ends only because
// next() moves forward.
std::size_t characters(std::string_view text) {
  text::Utf8Decoder decoder(text);
  std::size_t count = 0;
  for (; !decoder.at_end(); ++count) decoder.next();
  return count;
}

// Strict UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool well_formed(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    // The range allowed for the second byte, which some lead bytes narrow; later bytes may be
    // anything from 0x80 to 0xBF.
    unsigned lowest = 0x80;
    unsigned highest = 0xBF;
    if (b < 0x80) {
      ++i;
      continue;
    }
    // 0x80 to 0xBF cannot lead a character, and 0xC0 and 0xC1 would only begin overlong forms.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) lowest = 0xA0;
      // ED A0 80 would be the surrogate U+D800; its second byte, A0, is above 9F and is refused.
      if (b == 0xED) highest = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) lowest = 0x90;
      if (b == 0xF4) highest = 0x8F;
    } else {
      return false;
    }
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      const unsigned low = k == 1 ? lowest : 0x80;
      const unsigned high = k == 1 ? highest : 0xBF;
      if (c < low || c > high) return false;
    }
    i += length;
  }
  return true;
}

// The directory is declared before the host that uses it, so it is made first and removed last.
struct Scene {
  support::ScratchDirectory data;
  std::unique_ptr<host::Host> host;

  Scene() {
    host = std::make_unique<host::Host>(support::setup(
        support::scene_app(R"({"name": "Field", "text_field": {"text_object": "Typed", "placeholder": "Hint"},
                               "children": [{"name": "Typed", "text": {}}, {"name": "Hint", "text": {}}]})"),
        data));
    host->start();
  }
  player::TextField& field() const { return host->player().get("Field").get<player::TextField>(); }
  bool placeholder_on() const { return host->player().get("Hint").get<player::Text>().enabled(); }
};

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

// Reads the input as a row of edits: an operation byte, a length byte taken modulo 32, then that
// many bytes of text. 00 02 61 62 types "ab". A piece cut short by the end of the input is used as
// it is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scene scene;
  player::TextField& field = scene.field();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto take = [&input](std::size_t n) {
    const std::string_view piece = input.substr(0, n);
    input.remove_prefix(piece.size());
    return std::string(piece);
  };
  std::size_t limit = 0;
  // The scene is shared by all inputs in the process, so the previous one's limit and text are
  // cleared first; a failure then depends on this input alone.
  field.set_character_limit(0);
  field.set_text("");
  while (!input.empty()) {
    const auto op = static_cast<unsigned char>(take(1)[0]);
    const std::string before = field.text();
    const std::string piece = input.empty() ? std::string() : take(static_cast<unsigned char>(take(1)[0]) % 32U);
    switch (op % 4U) {
      case 0: {
        field.type(piece);
        const std::string whole = before + piece;
        // The result must lie between the old text and the old text with the whole piece added.
        check(whole.starts_with(field.text()) && field.text().starts_with(before));
        if (limit == 0 || characters(whole) <= limit) check(field.text() == whole);
        if (well_formed(whole)) check(well_formed(field.text()));
        break;
      }
      case 1:
        field.erase_last_character();
        check(before.starts_with(field.text()));
        // One character fewer than before, or still none when the field was already empty.
        check(characters(field.text()) + (before.empty() ? 0U : 1U) == characters(before));
        if (well_formed(before)) check(well_formed(field.text()));
        break;
      case 2:
        field.set_text(piece);
        check(piece.starts_with(field.text()));
        if (well_formed(piece)) check(well_formed(field.text()));
        break;
      default:
        // Limits run from 0 to 7, where 0 means none: "A" is 65, which gives 1. The text is set
        // again so that the check below can hold the field to the new limit.
        limit = piece.empty() ? 0U : static_cast<unsigned char>(piece[0]) % 8U;
        field.set_character_limit(static_cast<int>(limit));
        field.set_text(before);
        break;
    }
    if (limit > 0) check(characters(field.text()) <= limit);
    // Checked after each edit with no frame in between, so the placeholder has to switch within
    // the edit itself.
    check(scene.placeholder_on() == field.text().empty());
  }
  // A frame, as the app would run after its input, lays out what the edits changed.
  scene.host->player().tick({}, 1.0F / 60.0F);
  return 0;
}
