#include "platform/web/AccessibleMirror.hpp"

#include <cmath>
#include <string_view>

#include "platform/web/Page.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/Button.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"
#include "render/CanvasMapping.hpp"

namespace web {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The words an object shows itself: its text or label, if it can be seen.
std::string_view own_words(const player::Object& object) {
  if (const auto* text = object.find<player::Text>(); text != nullptr && text->enabled() && text->color().a > 0.0F) {
    return trimmed(text->text());
  }
  if (const auto* label = object.find<player::Label>();
      label != nullptr && label->enabled() && label->color().a > 0.0F) {
    return trimmed(label->text());
  }
  return {};
}

// The first words shown inside a subtree: a button's caption.
std::string_view words_within(const player::Object& object) {
  if (!object.active_self()) return {};
  if (const std::string_view words = own_words(object); !words.empty()) return words;
  for (const auto& child : object.children()) {
    if (const std::string_view words = words_within(*child); !words.empty()) return words;
  }
  return {};
}

// An element of the copy, placed in CSS pixels of the page, in whole tenths: finer tells a screen
// reader nothing and only makes reports differ.
nlohmann::json item(nlohmann::json id, std::string_view role, std::string_view name, const render::PixelBounds& bounds,
                    float css_per_pixel) {
  const auto css = [css_per_pixel](float pixels) { return std::round(pixels * css_per_pixel * 10.0F) / 10.0; };
  return {
      {"id", std::move(id)},
      {"role", role},
      {"name", name},
      {"x", css(bounds.x0)},
      {"y", css(bounds.y0)},
      {"w", css(bounds.x1 - bounds.x0)},
      {"h", css(bounds.y1 - bounds.y0)},
  };
}

class Walk {
 public:
  Walk(const player::Player& player, const render::CanvasMapping& mapping, float pixels_per_css_pixel)
      : player_(player), mapping_(mapping), css_per_pixel_(1.0F / pixels_per_css_pixel) {}

  void screen(const player::Screen& screen) {
    for (const auto& root : screen.roots()) subtree(*root, player::Affine{});
  }

  // The overlay's roots, or only those that take all input while one does (a full-screen ad
  // over the banner).
  void overlay() {
    const bool modal = player_.scene().overlay_takes_all_input();
    for (const auto& root : player_.scene().overlay().roots()) {
      if (!modal || player_.scene().takes_all_input(*root)) subtree(*root, player::Affine{});
    }
  }

  nlohmann::json take() { return std::move(items_); }

 private:
  void subtree(const player::Object& object, const player::Affine& parent_world) {
    if (!object.active_self()) return;
    const player::Affine world = parent_world.then(object.rect().local_matrix());
    if (const auto* button = object.find<player::Button>();
        button != nullptr && button->enabled() && !button->pointer_only()) {
      add(object, world, "button", button_name(object, *button));
      return;
    }
    if (const auto* field = object.find<player::TextField>(); field != nullptr && field->enabled()) {
      add(object, world, "textbox", field_name(*field));
      return;
    }
    if (const std::string_view words = own_words(object); !words.empty()) add(object, world, "text", words);
    for (const auto& child : object.children()) subtree(*child, world);
  }

  // Its spoken name, else its caption, else its object's name.
  static std::string_view button_name(const player::Object& object, const player::Button& button) {
    if (!button.spoken_name().empty()) return button.spoken_name();
    const std::string_view caption = words_within(object);
    return caption.empty() ? std::string_view(object.name()) : caption;
  }

  // What the field holds, or what its placeholder asks for while it is empty.
  std::string_view field_name(const player::TextField& field) const {
    if (!field.text().empty()) return field.text();
    const player::Object* placeholder = player_.object(field.placeholder());
    if (placeholder != nullptr) {
      if (const std::string_view words = words_within(*placeholder); !words.empty()) return words;
    }
    return field.object().name();
  }

  void add(const player::Object& object, const player::Affine& world, std::string_view role, std::string_view name) {
    const render::PixelBounds bounds = mapping_.bounds_of(world, object.rect().local_rect());
    const render::PixelRect& canvas = mapping_.content();
    if (bounds.x1 <= static_cast<float>(canvas.x0) || bounds.x0 >= static_cast<float>(canvas.x1)) return;
    items_.push_back(item(object.id(), role, name, bounds, css_per_pixel_));
  }

  const player::Player& player_;
  const render::CanvasMapping& mapping_;
  float css_per_pixel_;
  nlohmann::json items_ = nlohmann::json::array();
};

}  // namespace

nlohmann::json AccessibleMirror::report(const player::Player& player, const render::CanvasMapping& mapping,
                                        float pixels_per_css_pixel) {
  Walk walk(player, mapping, pixels_per_css_pixel);
  // An overlay that takes all input (a full-screen ad) is all a user can reach.
  if (!player.scene().overlay_takes_all_input()) {
    walk.screen(player.active_screen());
    walk.screen(player.survivors());
  }
  walk.overlay();
  return {{"screen", player.active_screen_name()}, {"items", walk.take()}};
}

void AccessibleMirror::update(const player::Player& player, int pixel_width, int pixel_height,
                              float pixels_per_css_pixel) {
  const Drawn now{player.look_revision(), pixel_width, pixel_height};
  if (drawn_ == now) return;
  drawn_ = now;
  // Text that is not UTF-8 is shown with replacement marks rather than stopping the copy.
  const render::CanvasMapping mapping(pixel_width, pixel_height);
  std::string copy =
      report(player, mapping, pixels_per_css_pixel).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (copy == sent_) return;
  sent_ = std::move(copy);
  page::update_mirror(sent_);
}

}  // namespace web
