#pragma once
// Objects of the Android runtime, reached from the app: class lookup, object creation with the
// constructor that takes no arguments, static field reads, method calls and static method calls.
// Every call can fail, and then throws Failure. An Android backend implements it over JNI; the
// other backends emulate the few classes the app speaks to.
//
// A handle stays valid until it is released, as a JNI global reference does; a method that
// answers its own target (a builder's `this`) answers the target's handle.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace player {

// Handles that the bridge hands out; 0 is none (Java's null).
struct JavaClass {
  std::uint64_t id = 0;
  bool operator==(const JavaClass&) const = default;
};
struct JavaObject {
  std::uint64_t id = 0;
  bool operator==(const JavaObject&) const = default;
};

// An argument or a result: nothing (void or null), a boolean, an int, a string or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::string, JavaObject>;

class AndroidBridge {
 public:
  // The player's own class on Android: its static field "currentActivity" holds the activity
  // that shows the player.
  static constexpr std::string_view player_class = "player.android.PlayerActivity";

  virtual ~AndroidBridge() = default;

  virtual JavaClass find_class(std::string_view name) = 0;
  virtual JavaObject create(JavaClass type) = 0;
  virtual JavaValue static_field(JavaClass type, std::string_view field) = 0;
  virtual JavaValue call(JavaObject target, std::string_view method, std::span<const JavaValue> arguments) = 0;
  virtual JavaValue call_static(JavaClass type, std::string_view method, std::span<const JavaValue> arguments) = 0;
  // The caller is done with the handle; releasing none, or one already released, does nothing.
  virtual void release(JavaObject object) noexcept = 0;
};

}  // namespace player
