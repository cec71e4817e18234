#include "app/common/PlainTextShare.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "player/Failure.hpp"
#include "player/services/AndroidBridge.hpp"

namespace common {
namespace {

using player::AndroidBridge;
using player::JavaObject;
using player::JavaValue;

constexpr std::string_view intent_class_name = "android.content.Intent";

// The objects a request got from the bridge, released when it ends, whether it got to its end or
// a call failed on the way.
class Handles {
 public:
  explicit Handles(AndroidBridge& bridge) : bridge_(bridge) {}
  ~Handles() {
    for (const JavaObject object : objects_) bridge_.release(object);
  }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;

  // An object the request goes on with; anything else is a failure of the call that answered it.
  JavaObject object(const JavaValue& value, std::string_view what) {
    const auto* object = std::get_if<JavaObject>(&value);
    if (object == nullptr || object->id == 0) throw player::Failure(std::string(what) + " is not an object");
    keep(*object);
    return *object;
  }
  // A result the request does not use, released with the rest if it is an object.
  void unused(const JavaValue& value) {
    if (const auto* object = std::get_if<JavaObject>(&value); object != nullptr && object->id != 0) keep(*object);
  }

 private:
  void keep(JavaObject object) {
    if (std::find(objects_.begin(), objects_.end(), object) == objects_.end()) objects_.push_back(object);
  }

  AndroidBridge& bridge_;
  std::vector<JavaObject> objects_;
};

JavaValue call(AndroidBridge& bridge, JavaObject target, std::string_view method,
               std::initializer_list<JavaValue> arguments) {
  return bridge.call(target, method, {arguments.begin(), arguments.size()});
}

JavaValue call_static(AndroidBridge& bridge, player::JavaClass type, std::string_view method,
                      std::initializer_list<JavaValue> arguments) {
  return bridge.call_static(type, method, {arguments.begin(), arguments.size()});
}

}  // namespace

void share_plain_text(AndroidBridge& bridge, std::string_view text) {
  Handles handles(bridge);
  const player::JavaClass intent_class = bridge.find_class(intent_class_name);
  const player::JavaClass player_class = bridge.find_class(AndroidBridge::player_class);
  const JavaObject intent = handles.object(bridge.create(intent_class), "the new intent");
  handles.unused(call(bridge, intent, "putExtra", {bridge.static_field(intent_class, "EXTRA_SUBJECT"), std::string()}));
  handles.unused(
      call(bridge, intent, "putExtra", {bridge.static_field(intent_class, "EXTRA_TEXT"), std::string(text)}));
  handles.unused(call(bridge, intent, "setType", {std::string("text/plain")}));
  handles.unused(call(bridge, intent, "setAction", {bridge.static_field(intent_class, "ACTION_SEND")}));
  const JavaObject activity = handles.object(bridge.static_field(player_class, "currentActivity"), "currentActivity");
  const JavaObject chooser =
      handles.object(call_static(bridge, intent_class, "createChooser", {intent, std::string("Share")}), "the chooser");
  handles.unused(call(bridge, activity, "startActivity", {chooser}));
}

}  // namespace common
