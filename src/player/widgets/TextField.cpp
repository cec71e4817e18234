/*
 * Keeps the typed string and mirrors it into other objects. Typing and erasing both build a whole
 * new string and pass it to set_text, which applies the limit and, if the result differs,
 * refreshes the text object and the placeholder. Those two are held as ids and looked up at each
 * refresh. read_design creates the field, and link_design needs it in place to connect the two
 * objects.
 */
#include "player/widgets/TextField.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "player/Player.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/design/ScreenLinks.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/Text.hpp"
#include "text/Utf8Decoder.hpp"

namespace player {
namespace {

// Far above any field's; a larger limit in design data is a mistake.
constexpr float largest_character_limit = 100000.0F;

// Where the characters after the first `count` begin, or the text's end. A character is a code
// point, or one maximal piece of damaged UTF-8, as the text engine reads them.
std::size_t end_of_characters(std::string_view text, std::size_t count) {
  text::Utf8Decoder decoder(text);
  // Stops at the end of a shorter text. For "aéb", four bytes long, a count of 2 gives 3 and a
  // count of 9 gives 4.
  for (std::size_t read = 0; read < count && !decoder.at_end(); ++read) decoder.next();
  return decoder.position();
}

// Decodes from the front, so damaged bytes are split just as the limit counts them. Gives 1 for
// "aé" and 0 for an empty text.
std::size_t start_of_last_character(std::string_view text) {
  text::Utf8Decoder decoder(text);
  std::size_t last = 0;
  while (!decoder.at_end()) {
    last = decoder.position();
    decoder.next();
  }
  return last;
}

// Does nothing without an object. A Text is preferred, and a Label is tried only when there is
// none.
void show(Object* object, const std::string& text) {
  if (object == nullptr) return;
  if (auto* plain = object->find<Text>())
    plain->set_text(text);
  else if (auto* label = object->find<Label>())
    label->set_text(text);
}

void switch_placeholder(Object* object, bool on) {
  if (object == nullptr) return;
  if (auto* plain = object->find<Text>())
    plain->set_enabled(on);
  else if (auto* label = object->find<Label>())
    label->set_enabled(on);
}

}  // namespace

void TextField::set_text(std::string text) {
  // The cut comes before the comparison: with a limit of 3, typing "d" after "abc" is cut back to
  // "abc" and ends as no change. The resize can only shorten, as the end found never lies past the
  // text's own.
  if (character_limit_ > 0) text.resize(end_of_characters(text, static_cast<std::size_t>(character_limit_)));
  if (text_ == text) return;
  text_ = std::move(text);
  show_text();
  changed_look();
}

void TextField::set_focused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  changed_look();
}

void TextField::type(std::string_view typed) { set_text(text_ + std::string(typed)); }

// On an empty text this sets the empty text again, which set_text ignores.
void TextField::erase_last_character() { set_text(text_.substr(0, start_of_last_character(text_))); }

// Shows at once, since the field may already hold text when the object is connected.
void TextField::set_text_object(ObjectId object) {
  text_object_ = object;
  show_text();
}

void TextField::set_placeholder(ObjectId object) {
  placeholder_ = object;
  show_text();
}

void TextField::show_text() const {
  Player& player = object().player();
  show(player.object(text_object_), text_);
  switch_placeholder(player.object(placeholder_), text_.empty());
}

void TextField::describe(nlohmann::json& out) const {
  out["text"] = text_;
  out["focused"] = focused_;
  out["multi_line"] = multi_line_;
  out["enabled"] = enabled();
}

void TextField::read_design(Object& object, const DesignEntry& entry) {
  entry.only_keys({"text_object", "placeholder", "limit", "multi_line"});
  auto& field = object.add<TextField>();
  if (entry.has("multi_line")) field.set_multi_line(entry.boolean("multi_line"));
  if (entry.has("limit")) {
    const std::string place = entry.where() + ".limit";
    const float limit = design::number(entry.value("limit"), entry.file(), place);
    // Written as a negated condition so that NaN, which fails every comparison, is refused too.
    // Fractions fail the floor test (12.5 against 12), and the range makes the cast to int below
    // exact.
    if (!(limit >= 0.0F && limit <= largest_character_limit && std::floor(limit) == limit)) {
      design::fail(entry.file(), place, "expected a whole number from 0 to 100000");
    }
    field.set_character_limit(static_cast<int>(limit));
  }
}

void TextField::link_design(Object& object, const DesignEntry& entry, ScreenLinks& links) {
  auto& field = object.get<TextField>();
  if (entry.has("text_object")) field.set_text_object(links.named(object, entry, "text_object").id());
  if (entry.has("placeholder")) field.set_placeholder(links.named(object, entry, "placeholder").id());
}

}  // namespace player
