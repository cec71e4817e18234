/*
 * Answers calls on Java classes and objects from a table of intents kept by handle. A share looks
 * up the class, creates an intent, fills it through call(), may wrap it with call_static(), and
 * starts it on the activity, which ends in share_sheet_. Names and argument kinds are matched
 * exactly, and what matches nothing throws Failure. Intents are held by shared pointers, so
 * releasing a handle need not end the intent behind it.
 */
#include "platform/emulated/EmulatedAndroid.hpp"

#include <array>

#include "player/Failure.hpp"

namespace platform {
namespace {

using player::Failure;
using player::JavaClass;
using player::JavaObject;
using player::JavaValue;

constexpr JavaClass intent_type{1};
constexpr JavaClass player_type{2};
// The player's activity lives as long as the player: its handle is never taken back.
constexpr JavaObject current_activity{1};
// Handle 1 is the activity's, so intents are numbered from 2 and the two can't be confused in
// call().
constexpr std::uint64_t first_intent_id = 2;

constexpr std::string_view intent_class_name = "android.content.Intent";
constexpr std::string_view action_send = "android.intent.action.SEND";
constexpr std::string_view action_chooser = "android.intent.action.CHOOSER";
constexpr std::string_view extra_subject = "android.intent.extra.SUBJECT";
constexpr std::string_view extra_text = "android.intent.extra.TEXT";

struct StaticField {
  std::string_view name;
  std::string_view value;
};
constexpr std::array<StaticField, 5> intent_fields{{{"ACTION_SEND", action_send},
                                                    {"ACTION_CHOOSER", action_chooser},
                                                    {"EXTRA_SUBJECT", extra_subject},
                                                    {"EXTRA_TEXT", extra_text},
                                                    {"EXTRA_TITLE", "android.intent.extra.TITLE"}}};

std::string class_name(JavaClass type) {
  if (type == intent_type) return std::string(intent_class_name);
  if (type == player_type) return std::string(player::AndroidBridge::player_class);
  return "class #" + std::to_string(type.id);
}

[[noreturn]] void no_method(std::string_view owner, std::string_view method) {
  throw Failure("no method " + std::string(owner) + "." + std::string(method) + " takes these arguments");
}

// Null both for a missing argument and for one of another kind, so a caller may ask before it has
// checked the count.
const std::string* string_at(std::span<const JavaValue> arguments, std::size_t at) {
  return at < arguments.size() ? std::get_if<std::string>(&arguments[at]) : nullptr;
}

const JavaObject* object_at(std::span<const JavaValue> arguments, std::size_t at) {
  return at < arguments.size() ? std::get_if<JavaObject>(&arguments[at]) : nullptr;
}

}  // namespace

JavaClass EmulatedAndroid::find_class(std::string_view name) {
  if (name == intent_class_name) return intent_type;
  if (name == player::AndroidBridge::player_class) return player_type;
  throw Failure("class not found: " + std::string(name));
}

JavaObject EmulatedAndroid::create(JavaClass type) {
  if (type == intent_type) return add(Intent{});
  throw Failure("cannot create an object of " + class_name(type) + " here");
}

// An unknown field of a known class ends in the same throw as a class without fields.
JavaValue EmulatedAndroid::static_field(JavaClass type, std::string_view field) {
  if (type == intent_type) {
    for (const StaticField& known : intent_fields) {
      if (known.name == field) return std::string(known.value);
    }
  }
  if (type == player_type && field == "currentActivity") return current_activity;
  throw Failure("no static field " + class_name(type) + "." + std::string(field));
}

JavaValue EmulatedAndroid::call(JavaObject target, std::string_view method, std::span<const JavaValue> arguments) {
  if (target == current_activity) {
    if (method == "startActivity") return start_activity(arguments);
    no_method("Activity", method);
  }
  // A handle that was released or never given out throws here, before the method's name is looked
  // at.
  return call_on_intent(target, *intent(target), method, arguments);
}

// Each setter returns the handle it was called on, as Intent's own setters return the intent, so
// chained calls leave no further handle to release.
JavaValue EmulatedAndroid::call_on_intent(JavaObject target, Intent& intent, std::string_view method,
                                          std::span<const JavaValue> arguments) {
  const std::string* first = string_at(arguments, 0);
  if (method == "putExtra" && arguments.size() == 2 && first != nullptr && string_at(arguments, 1) != nullptr) {
    // A second extra under the same key replaces the first.
    intent.extras.insert_or_assign(*first, *string_at(arguments, 1));
    return target;
  }
  if (method == "setType" && arguments.size() == 1 && first != nullptr) {
    intent.type = *first;
    return target;
  }
  if (method == "setAction" && arguments.size() == 1 && first != nullptr) {
    intent.action = *first;
    return target;
  }
  no_method(intent_class_name, method);
}

JavaValue EmulatedAndroid::call_static(JavaClass type, std::string_view method, std::span<const JavaValue> arguments) {
  const JavaObject* target = object_at(arguments, 0);
  // The second argument, the chooser's title, must be a string but is not kept.
  if (type != intent_type || method != "createChooser" || arguments.size() != 2 || target == nullptr ||
      string_at(arguments, 1) == nullptr) {
    no_method(class_name(type), method);
  }
  Intent chooser;
  chooser.action = action_chooser;
  // The chooser shares the intent and does not copy it: extras put on the send afterwards are
  // still seen at the start, and the send may be released before the chooser is started.
  chooser.chosen = intent(*target);
  return add(std::move(chooser));
}

// A chooser lets the user pick where a send goes: here that is always the share sheet. A send
// started without a chooser goes there too, as it would to the phone's default target.
JavaValue EmulatedAndroid::start_activity(std::span<const JavaValue> arguments) {
  const JavaObject* started = object_at(arguments, 0);
  if (arguments.size() != 1 || started == nullptr) no_method("Activity", "startActivity");
  const Intent* send = intent(*started).get();
  // Only one chooser is unwrapped. A chooser around another chooser leaves the inner one here,
  // whose action is CHOOSER, and the check below refuses it.
  if (send->chosen) send = send->chosen.get();
  if (send->action != action_send || send->type != "text/plain") {
    throw Failure("no activity takes an intent of action \"" + send->action + "\" and type \"" + send->type + "\"");
  }
  // An extra that was not set reads as an empty string, so a send without a subject still reaches
  // the sheet.
  const auto extra = [send](std::string_view key) {
    const auto found = send->extras.find(key);
    return found == send->extras.end() ? std::string() : found->second;
  };
  share_sheet_(SharedText{extra(extra_subject), extra(extra_text)});
  return {};
}

// Erasing an id that isn't in the table does nothing, so a second release, or one of the
// activity's handle, is harmless. A send held by a chooser lives on but no longer counts in
// live_intents().
void EmulatedAndroid::release(JavaObject object) noexcept { intents_.erase(object.id); }

// The reference points into the table and holds only until that entry is erased.
const std::shared_ptr<EmulatedAndroid::Intent>& EmulatedAndroid::intent(JavaObject object) const {
  const auto found = intents_.find(object.id);
  if (found == intents_.end()) throw Failure("object #" + std::to_string(object.id) + " is not a live intent");
  return found->second;
}

JavaObject EmulatedAndroid::add(Intent intent) {
  // With last_id_ at 0 this gives max(1, 2) = 2, then 3, 4 and so on. Released ids are not used
  // again, so a stale handle fails in intent() and can't reach a newer one.
  const std::uint64_t id = std::max(last_id_ + 1, first_intent_id);
  last_id_ = id;
  intents_.emplace(id, std::make_shared<Intent>(std::move(intent)));
  return JavaObject{id};
}

}  // namespace platform
