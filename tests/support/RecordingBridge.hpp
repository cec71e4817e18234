#pragma once
// A bridge to Android objects that writes down every call, one line each, and passes it on to the
// bridge it wraps. It can be told to fail one call, as a JNI call that throws would, and it keeps
// count of the objects handed out and not yet released.
//
// Lines read as the call was made, e.g.
//   find_class android.content.Intent
//   static_field android.content.Intent.EXTRA_TEXT
//   call putExtra("android.intent.extra.TEXT", "1 No princípio…")
//   call_static android.content.Intent.createChooser(object, "Share")
// Releases are not written down; unreleased() tells whether any is missing.

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "player/services/AndroidBridge.hpp"

namespace support {

class RecordingBridge final : public player::AndroidBridge {
 public:
  explicit RecordingBridge(std::unique_ptr<player::AndroidBridge> inner) : inner_(std::move(inner)) {}

  player::JavaClass find_class(std::string_view name) override;
  player::JavaObject create(player::JavaClass type) override;
  player::JavaValue static_field(player::JavaClass type, std::string_view field) override;
  player::JavaValue call(player::JavaObject target, std::string_view method,
                         std::span<const player::JavaValue> arguments) override;
  player::JavaValue call_static(player::JavaClass type, std::string_view method,
                                std::span<const player::JavaValue> arguments) override;
  void release(player::JavaObject object) noexcept override;

  // The lines of one share of plain text with an empty subject, from the first lookup to the
  // started chooser.
  [[nodiscard]] static std::vector<std::string> plain_text_share(const std::string& text);

  [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // The call whose line starts with this text fails with a Failure, the next time it comes.
  void fail_at(std::string line_start) { failing_ = std::move(line_start); }
  [[nodiscard]] std::size_t unreleased() const { return held_.size(); }

 private:
  void record(std::string line);
  player::JavaValue hold(player::JavaValue value);
  [[nodiscard]] std::string class_name(player::JavaClass type) const;

  std::unique_ptr<player::AndroidBridge> inner_;
  std::vector<std::string> calls_;
  std::optional<std::string> failing_;
  std::unordered_map<std::uint64_t, std::string> class_names_;
  std::set<std::uint64_t> held_;
};

}  // namespace support
