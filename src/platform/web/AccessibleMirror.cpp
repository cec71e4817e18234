#include "platform/web/AccessibleMirror.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/Page.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/Button.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/Scrollbar.hpp"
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
// reader nothing and only makes copies differ.
AccessibleMirror::Item item(std::int64_t id, std::string_view role, std::string_view name,
                            const render::PixelBounds& bounds, float css_per_pixel) {
  const auto tenths = [css_per_pixel](float pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * css_per_pixel * 10.0F));
  };
  return {id,
          role,
          std::string(name),
          {tenths(bounds.x0), tenths(bounds.y0), tenths(bounds.x1 - bounds.x0), tenths(bounds.y1 - bounds.y0)}};
}

std::string_view role_name(player::Button::SpokenRole role) {
  switch (role) {
    case player::Button::SpokenRole::text:
      return "text";
    case player::Button::SpokenRole::heading:
      return "heading";
    case player::Button::SpokenRole::button:
      break;
  }
  return "button";
}

// A shown image that takes presses over the whole canvas: the backdrop of a panel or a menu,
// which a finger cannot reach past, and so neither can a screen reader.
bool is_backdrop(const player::Object& object, const render::PixelBounds& bounds, const render::PixelRect& canvas) {
  const auto* image = object.find<player::Image>();
  return image != nullptr && image->enabled() && image->raycast_target() && image->color().a > 0.0F &&
         bounds.x0 <= static_cast<float>(canvas.x0) && bounds.y0 <= static_cast<float>(canvas.y0) &&
         bounds.x1 >= static_cast<float>(canvas.x1) && bounds.y1 >= static_cast<float>(canvas.y1);
}

class Walk {
 public:
  Walk(const player::Player& player, const render::CanvasMapping& mapping, float pixels_per_css_pixel)
      : player_(player), mapping_(mapping), css_per_pixel_(1.0F / pixels_per_css_pixel) {}

  void screen(const player::Screen& screen) {
    for (const auto& root : screen.roots()) subtree(*root, player::Affine{});
  }

  // A drawer opened over a backdrop can be closed only by dragging it; the copy offers a button
  // that drags it for the reader.
  void drawer_closer() {
    if (drawer_ == nullptr) return;
    add(drawer_->object(), drawer_->object().rect().world_matrix(), "button", drawer_close_name,
        AccessibleMirror::close_drawer);
  }

  // The overlay's roots, or only those that take all input while one does (a full-screen ad
  // over the banner).
  void overlay() {
    const bool modal = player_.scene().overlay_takes_all_input();
    for (const auto& root : player_.scene().overlay().roots()) {
      if (!modal || player_.scene().takes_all_input(*root)) subtree(*root, player::Affine{});
    }
  }

  std::vector<AccessibleMirror::Item> take() { return std::move(items_); }

 private:
  void subtree(const player::Object& object, const player::Affine& parent_world) {
    if (!object.active_self()) return;
    const player::Affine world = parent_world.then(object.rect().local_matrix());
    if (is_backdrop(object, mapping_.bounds_of(world, object.rect().local_rect()), mapping_.content())) {
      items_.clear();
      drawer_ = AccessibleMirror::drawer_over(object);
    }
    if (const auto* button = object.find<player::Button>();
        button != nullptr && button->enabled() && !button->pointer_only()) {
      const player::Button::SpokenRole role = button->spoken_role();
      if (role == player::Button::SpokenRole::button) {
        add(object, world, "button", button_name(object, *button));
      } else if (const std::string_view words = words_within(object); !words.empty()) {
        add(object, world, role_name(role), words);
        // A button read as text may hold buttons of its own (a verse's note mark), which a
        // reader must reach too.
        for (const auto& child : object.children()) {
          if (child->find<player::Button>() != nullptr) subtree(*child, world);
        }
      }
      return;
    }
    if (const auto* field = object.find<player::TextField>(); field != nullptr && field->enabled()) {
      add(object, world, "textbox", field_name(*field));
      return;
    }
    if (const std::string_view words = own_words(object); !words.empty()) add(object, world, "text", words);
    for (const auto& child : object.children()) subtree(*child, world);
  }

  // Its spoken name, else its caption. An object's name is the design's, not words for a reader:
  // a button with neither is a design fault, named as such.
  static std::string_view button_name(const player::Object& object, const player::Button& button) {
    if (!button.spoken_name().empty()) return button.spoken_name();
    const std::string_view caption = words_within(object);
    return caption.empty() ? unnamed_button : caption;
  }

  // What the field holds, or what its placeholder asks for while it is empty, else what the
  // text just before it in the copy says (its label).
  std::string field_name(const player::TextField& field) const {
    if (!field.text().empty()) return field.text();
    const player::Object* placeholder = player_.object(field.placeholder());
    if (placeholder != nullptr) {
      if (const std::string_view words = words_within(*placeholder); !words.empty()) return std::string(words);
    }
    if (!items_.empty() && items_.back().role == "text") return items_.back().name;
    return std::string(unnamed_field);
  }

  void add(const player::Object& object, const player::Affine& world, std::string_view role, std::string_view name,
           std::optional<int> id = std::nullopt) {
    const render::PixelBounds bounds = mapping_.bounds_of(world, object.rect().local_rect());
    const render::PixelRect& canvas = mapping_.content();
    if (bounds.x1 <= static_cast<float>(canvas.x0) || bounds.x0 >= static_cast<float>(canvas.x1)) return;
    items_.push_back(item(id ? *id : static_cast<std::int64_t>(object.id()), role, name, bounds, css_per_pixel_));
  }

  static constexpr std::string_view drawer_close_name = "Fechar o menu";
  static constexpr std::string_view unnamed_button = "Botão sem nome";
  static constexpr std::string_view unnamed_field = "Campo de texto";

  const player::Player& player_;
  const render::CanvasMapping& mapping_;
  float css_per_pixel_;
  std::vector<AccessibleMirror::Item> items_;
  const player::Scrollbar* drawer_ = nullptr;
};

}  // namespace

AccessibleMirror::Copy AccessibleMirror::copy(const player::Player& player, const render::CanvasMapping& mapping,
                                              float pixels_per_css_pixel) {
  Walk walk(player, mapping, pixels_per_css_pixel);
  // An overlay that takes all input (a full-screen ad) is all a user can reach.
  if (!player.scene().overlay_takes_all_input()) {
    walk.screen(player.active_screen());
    walk.screen(player.survivors());
    walk.drawer_closer();
  }
  walk.overlay();
  return {player.active_screen_name(), walk.take()};
}

nlohmann::json AccessibleMirror::report(const Copy& copy) {
  nlohmann::json items = nlohmann::json::array();
  for (const Item& item : copy.items) {
    const auto css = [&item](std::size_t i) { return item.place[i] / 10.0; };
    items.push_back({{"id", item.id},
                     {"role", item.role},
                     {"name", item.name},
                     {"x", css(0)},
                     {"y", css(1)},
                     {"w", css(2)},
                     {"h", css(3)}});
  }
  return {{"screen", copy.screen}, {"items", std::move(items)}};
}

bool AccessibleMirror::same_elements(const Copy& one, const Copy& other) {
  return one.screen == other.screen &&
         std::equal(one.items.begin(), one.items.end(), other.items.begin(), other.items.end(),
                    [](const Item& a, const Item& b) { return a.id == b.id && a.role == b.role && a.name == b.name; });
}

// A scrollbar of its own, not one of a scroll view inside a panel.
const player::Scrollbar* AccessibleMirror::drawer_over(const player::Object& backdrop) {
  for (const auto& child : backdrop.children()) {
    const auto* bar = child->find<player::Scrollbar>();
    if (bar != nullptr && child->active() && bar->handle() != player::no_object) return bar;
  }
  return nullptr;
}

const player::Scrollbar* AccessibleMirror::open_drawer(const player::Player& player,
                                                       const render::CanvasMapping& mapping) {
  const player::Scrollbar* drawer = nullptr;
  const auto look = [&](const player::Object& object, const player::Affine& world, auto& self) -> void {
    if (!object.active_self()) return;
    const player::Affine here = world.then(object.rect().local_matrix());
    if (is_backdrop(object, mapping.bounds_of(here, object.rect().local_rect()), mapping.content())) {
      drawer = drawer_over(object);
    }
    for (const auto& child : object.children()) self(*child, here, self);
  };
  for (const auto& root : player.active_screen().roots()) look(*root, player::Affine{}, look);
  return drawer;
}

// A column that scrolls moves the elements and changes none of them: the page is handed only the
// places then, without the words, which it would otherwise read again at every frame.
void AccessibleMirror::update(const player::Player& player, int pixel_width, int pixel_height,
                              float pixels_per_css_pixel) {
  const Drawn now{player.look_revision(), pixel_width, pixel_height};
  if (drawn_ == now) return;
  drawn_ = now;
  Copy next = copy(player, render::CanvasMapping(pixel_width, pixel_height), pixels_per_css_pixel);
  std::vector<std::int32_t> places;
  places.reserve(next.items.size() * 4);
  for (const Item& item : next.items) places.insert(places.end(), item.place.begin(), item.place.end());
  if (sent_ && same_elements(*sent_, next)) {
    if (places != sent_places_) page::move_mirror(places);
  } else {
    // Text that is not UTF-8 is shown with replacement marks rather than stopping the copy.
    page::update_mirror(report(next).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  sent_ = std::move(next);
  sent_places_ = std::move(places);
}

}  // namespace web
