/*
 * Writes each call down as text, then passes it to the wrapped bridge and returns its answer
 * unchanged. Class names are remembered by id when they are looked up, so that later lines can
 * show them. Objects that come back are held by id until they are released.
 */
#include "support/RecordingBridge.hpp"

#include "player/Failure.hpp"

namespace support {
namespace {

std::string shown(const player::JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return "null";
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
  // Objects show without their id, so expected lines do not depend on the ids a bridge gives out.
  return "object";
}

std::string shown(std::span<const player::JavaValue> arguments) {
  std::string list;
  // A text "a" and the number 5 give ("a", 5); no arguments give ().
  for (const player::JavaValue& argument : arguments) list += (list.empty() ? "" : ", ") + shown(argument);
  return "(" + list + ")";
}

}  // namespace

// The order matters to a test that compares whole lists. The text goes in unescaped, just as
// shown() writes it.
std::vector<std::string> RecordingBridge::plain_text_share(const std::string& text) {
  return {
      "find_class android.content.Intent",
      "find_class player.android.PlayerActivity",
      "create android.content.Intent",
      "static_field android.content.Intent.EXTRA_SUBJECT",
      "call putExtra(\"android.intent.extra.SUBJECT\", \"\")",
      "static_field android.content.Intent.EXTRA_TEXT",
      "call putExtra(\"android.intent.extra.TEXT\", \"" + text + "\")",
      "call setType(\"text/plain\")",
      "static_field android.content.Intent.ACTION_SEND",
      "call setAction(\"android.intent.action.SEND\")",
      "static_field player.android.PlayerActivity.currentActivity",
      "call_static android.content.Intent.createChooser(object, \"Share\")",
      "call startActivity(object)",
  };
}

player::JavaClass RecordingBridge::find_class(std::string_view name) {
  // Recording comes first because it may throw: a call told to fail is written down but never
  // reaches the inner bridge.
  record("find_class " + std::string(name));
  const player::JavaClass type = inner_->find_class(name);
  class_names_[type.id] = std::string(name);
  return type;
}

player::JavaObject RecordingBridge::create(player::JavaClass type) {
  record("create " + class_name(type));
  // hold() returns the value it was given, so the variant still contains the object and std::get
  // cannot throw.
  return std::get<player::JavaObject>(hold(inner_->create(type)));
}

player::JavaValue RecordingBridge::static_field(player::JavaClass type, std::string_view field) {
  record("static_field " + class_name(type) + "." + std::string(field));
  return hold(inner_->static_field(type, field));
}

player::JavaValue RecordingBridge::call(player::JavaObject target, std::string_view method,
                                        std::span<const player::JavaValue> arguments) {
  record("call " + std::string(method) + shown(arguments));
  return hold(inner_->call(target, method, arguments));
}

player::JavaValue RecordingBridge::call_static(player::JavaClass type, std::string_view method,
                                               std::span<const player::JavaValue> arguments) {
  record("call_static " + class_name(type) + "." + std::string(method) + shown(arguments));
  return hold(inner_->call_static(type, method, arguments));
}

void RecordingBridge::release(player::JavaObject object) noexcept {
  // Ids form a set: one handed out twice counts once, and a single release clears it.
  held_.erase(object.id);
  inner_->release(object);
}

void RecordingBridge::record(std::string line) {
  // Compared before the line is moved into the list, which leaves the parameter unusable; the
  // message below therefore reads the stored copy.
  const bool fails = failing_ && line.starts_with(*failing_);
  calls_.push_back(std::move(line));
  if (!fails) return;
  // Cleared before throwing, so the same call succeeds when it is tried again.
  failing_.reset();
  throw player::Failure("java.lang.RuntimeException in " + calls_.back());
}

player::JavaValue RecordingBridge::hold(player::JavaValue value) {
  // An object with id 0 is not held, so it never counts as unreleased.
  if (const auto* object = std::get_if<player::JavaObject>(&value); object != nullptr && object->id != 0) {
    held_.insert(object->id);
  }
  return value;
}

std::string RecordingBridge::class_name(player::JavaClass type) const {
  const auto found = class_names_.find(type.id);
  // A class that was not looked up through this bridge shows by its id, such as "class #7".
  return found == class_names_.end() ? "class #" + std::to_string(type.id) : found->second;
}

}  // namespace support
