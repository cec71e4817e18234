/*
 * Keeps the text and focus of an input field and mirrors the text into other objects. Typing and
 * erasing both build a new string and hand it to set_text, which stores it, refreshes the text
 * object and placeholder, and reports the changed look. Those objects are held by id and looked up
 * at each refresh.
 */
#include "player/TextField.hpp"

#include <nlohmann/json.hpp>

#include "player/Label.hpp"
#include "player/Object.hpp"
#include "player/Player.hpp"
#include "player/Text.hpp"

namespace player {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 masked with 0xC0 gives 0x80.
bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

// Counts the bytes that start a character, so the two bytes C3 A9 count as one.
std::size_t code_points(std::string_view s) {
  std::size_t count = 0;
  for (const char c : s) count += continuation_byte(c) ? 0U : 1U;
  return count;
}

// A Text on the object takes precedence over a Label; an object with neither is left alone.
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
  // A limit of zero or below means no limit.
  if (character_limit_ > 0) {
    while (code_points(text) > static_cast<std::size_t>(character_limit_)) {
      do {
        text.pop_back();
      } while (!text.empty() && continuation_byte(text.back()));
    }
  }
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

void TextField::erase_last_character() {
  // Edited as a copy, because set_text compares with text_ and would skip the refresh if that had
  // already changed.
  std::string text = text_;
  while (!text.empty() && continuation_byte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
  set_text(std::move(text));
}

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
  out["enabled"] = enabled();
}

}  // namespace player
