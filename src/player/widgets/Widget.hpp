#pragma once
// A widget is one behaviour or look that an object carries: an image, a text, a button...
// Setters return early when nothing changes, so an unchanged frame costs no redraw.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace player {

class DesignEntry;
class Object;
class ScreenLinks;

class Widget {
 public:
  // What a widget is, for a walk that treats each kind its own way: told by one call, where a
  // comparison of type_info may compare the types' names.
  enum class Type : std::uint8_t { button, height_fitter, image, label, scroll_view, scrollbar, text, text_field };

  explicit Widget(Object& owner) : owner_(owner) {}
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  [[nodiscard]] Object& object() const { return owner_; }
  [[nodiscard]] bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);

  [[nodiscard]] virtual Type type() const = 0;
  // Name and properties, for the runner's inspect command.
  [[nodiscard]] virtual const char* kind() const = 0;
  virtual void describe(nlohmann::json& out) const = 0;

 protected:
  void changed_look() const;
  void changed_layout() const;
  virtual void on_enabled_changed() {}

 private:
  Object& owner_;
  bool enabled_ = true;
};

}  // namespace player
