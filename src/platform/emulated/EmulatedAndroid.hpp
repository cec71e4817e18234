#pragma once
// The bridge to Android objects where there is no Android: the two classes the app speaks to,
// emulated closely enough that a share request behaves as on a phone. "android.content.Intent"
// keeps its action, type and string extras, and makes choosers; the player's own class holds one
// current activity, whose startActivity hands a plain-text send to the backend's share sheet.
// Whatever a phone would refuse (an unknown class, field or method, arguments of the wrong kind,
// an intent no activity takes) fails as the JNI call would.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "player/services/AndroidBridge.hpp"

namespace platform {

// What a started chooser hands to the share sheet.
struct SharedText {
  std::string subject;
  std::string text;
};

class EmulatedAndroid final : public player::AndroidBridge {
 public:
  using ShareSheet = std::function<void(const SharedText&)>;

  explicit EmulatedAndroid(ShareSheet share_sheet) : share_sheet_(std::move(share_sheet)) {}

  player::JavaClass find_class(std::string_view name) override;
  player::JavaObject create(player::JavaClass type) override;
  player::JavaValue static_field(player::JavaClass type, std::string_view field) override;
  player::JavaValue call(player::JavaObject target, std::string_view method,
                         std::span<const player::JavaValue> arguments) override;
  player::JavaValue call_static(player::JavaClass type, std::string_view method,
                                std::span<const player::JavaValue> arguments) override;
  void release(player::JavaObject object) noexcept override;

  // Intents alive, for tests: every handle the app got should be released in the end.
  [[nodiscard]] std::size_t live_intents() const { return intents_.size(); }

 private:
  struct Intent {
    std::string action;
    std::string type;
    std::map<std::string, std::string, std::less<>> extras;
    // A chooser: the intent the user picks a target for, which the chooser keeps alive.
    std::shared_ptr<Intent> chosen;
  };

  player::JavaValue call_on_intent(player::JavaObject target, Intent& intent, std::string_view method,
                                   std::span<const player::JavaValue> arguments);
  player::JavaValue start_activity(std::span<const player::JavaValue> arguments);
  [[nodiscard]] const std::shared_ptr<Intent>& intent(player::JavaObject object) const;
  player::JavaObject add(Intent intent);

  ShareSheet share_sheet_;
  std::unordered_map<std::uint64_t, std::shared_ptr<Intent>> intents_;
  std::uint64_t last_id_ = 0;
};

}  // namespace platform
