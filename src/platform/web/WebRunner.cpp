#include "platform/web/WebRunner.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "host/Host.hpp"
#include "platform/web/Page.hpp"
#include "platform/web/StoredFile.hpp"
#include "platform/web/WebClipboard.hpp"
#include "platform/web/WebUrlOpener.hpp"
#include "player/EventSystem.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/Scrollbar.hpp"
#include "player/widgets/Text.hpp"
#include "player/widgets/TextField.hpp"
#include "render/CanvasMapping.hpp"
#include "render/Renderer.hpp"

namespace web {
namespace {

using host::FramePacer;

EM_BOOL on_animation_frame(double now, void* user_data) {
  static_cast<WebRunner*>(user_data)->frame(now);
  return EM_FALSE;
}

void on_timeout(void* user_data) { static_cast<WebRunner*>(user_data)->frame(emscripten_get_now()); }

// An animation frame's callback runs before that frame's paint; a task it starts, after it.
void on_painted(void* user_data) { static_cast<WebRunner*>(user_data)->painted(); }

EM_BOOL on_paint_coming(double /*now*/, void* user_data) {
  emscripten_set_timeout(on_painted, 0.0, user_data);
  return EM_FALSE;
}

// What a screen reader says for the hidden text field: the field's placeholder.
std::string field_label(const player::Player& player, const player::TextField& field) {
  const player::Object* placeholder = player.object(field.placeholder());
  if (placeholder != nullptr) {
    if (const auto* text = placeholder->find<player::Text>()) return text->text();
    if (const auto* label = placeholder->find<player::Label>()) return label->text();
  }
  return field.object().name();
}

EM_BOOL on_resize(int /*event_type*/, const EmscriptenUiEvent* /*event*/, void* user_data) {
  static_cast<WebRunner*>(user_data)->page_resized();
  return EM_FALSE;
}

bool any(const player::FrameInput& input) {
  return !input.pointer.empty() || input.wheel != 0.0F || input.back_key || !input.keys.empty() ||
         !input.typed.empty() || input.app_state.has_value();
}

}  // namespace

// The settings, for one, are stored as "genesis-reader/settings.json".
WebRunner::WebRunner(const std::vector<std::filesystem::path>& kept_files) {
  for (const std::filesystem::path& file : kept_files) {
    StoredFile(file, file.parent_path().filename().string() + "/" + file.filename().string()).restore();
  }
  // A turned phone and a zoomed page both resize the page.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_resize);
}

WebRunner::~WebRunner() { emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr); }

player::Services WebRunner::services(const player::Log::Sink& log) {
  player::Services services;
  services.clipboard = std::make_unique<WebClipboard>();
  services.url_opener = std::make_unique<WebUrlOpener>(log);
  services.bridge =
      std::make_unique<platform::EmulatedAndroid>([this](const platform::SharedText& shared) { share(shared); });
  auto file_exchange = std::make_unique<WebFileExchange>();
  file_exchange_ = file_exchange.get();
  services.file_exchange = std::move(file_exchange);
  return services;
}

void WebRunner::share(const platform::SharedText& shared) {
  last_shared_ = shared;
  if (!page::share(shared.subject, shared.text) && host_ != nullptr) host_->share_sheet().show(shared.text);
}

void WebRunner::share_refused() {
  if (last_shared_ && host_ != nullptr) host_->share_sheet().show(last_shared_->text);
}

void WebRunner::file_picked(int asked) {
  if (file_exchange_ != nullptr) file_exchange_->picked(asked);
}

void WebRunner::activate(const host::Host& host, int element) {
  if (element == AccessibleMirror::close_drawer) {
    close_drawer(host.player());
    return;
  }
  const player::Object* target = host.player().object(static_cast<player::ObjectId>(element));
  if (element > 0 && target != nullptr && target->active()) input_.add_tap(target->rect().world_center());
}

FramePacer::Clock::time_point WebRunner::at(double milliseconds) {
  return FramePacer::at(std::chrono::duration<double, std::milli>(milliseconds));
}

// Drags the open drawer's handle the length of its track towards the bar's value 1, the end
// where the drawer is put away, as a finger would.
void WebRunner::close_drawer(const player::Player& player) {
  const player::Scrollbar* bar =
      AccessibleMirror::open_drawer(player, render::CanvasMapping(window_width_, window_height_));
  if (bar == nullptr) return;
  const player::Object* handle = player.object(bar->handle());
  if (handle == nullptr || !handle->active()) return;
  const player::Rect track = bar->object().rect().local_rect();
  player::Vec2 away{};
  switch (bar->direction()) {
    case player::Scrollbar::Direction::left_to_right:
      away = {track.width, 0.0F};
      break;
    case player::Scrollbar::Direction::right_to_left:
      away = {-track.width, 0.0F};
      break;
    case player::Scrollbar::Direction::bottom_to_top:
      away = {0.0F, track.height};
      break;
    case player::Scrollbar::Direction::top_to_bottom:
      away = {0.0F, -track.height};
      break;
  }
  const player::Vec2 from = handle->rect().world_center();
  input_.add_drag(from, {from.x + away.x, from.y + away.y});
}

void WebRunner::show_first_picture(host::Host& host, std::function<void()> rest) {
  fit_canvas(host);
  show(host);
  after_first_paint_ = std::move(rest);
  emscripten_request_animation_frame(on_paint_coming, this);
}

void WebRunner::painted() { std::exchange(after_first_paint_, {})(); }

void WebRunner::run(host::Host& host) {
  host_ = &host;
  input_.on_release([this, &host](player::Vec2 point) { focus_field_under(host, point); });
  input_.on_arrival([this] { wake(); });
  host.player().scheduler().set_waker([this] { wake(); });
  fit_canvas(host);
  const double now = emscripten_get_now();
  pacer_ = FramePacer(at(now), FramePacer::Rest::when_still);
  schedule(now);
}

void WebRunner::picture_lost() {
  if (host_ == nullptr) return;
  host_->renderer().forget();
  wake();
}

void WebRunner::page_resized() {
  canvas_fitted_ = false;
  wake();
}

void WebRunner::frame(double now) {
  pending_timeout_.reset();
  if (!step(*host_, now)) {
    stopped_ = true;
    return;
  }
  schedule(now);
}

// At the full rate a frame comes at each paint; while the screen is still, when the pacer says.
void WebRunner::schedule(double now) {
  if (pacer_.idle()) {
    const std::chrono::duration<double, std::milli> wait = pacer_.wait(at(now));
    pending_timeout_ = emscripten_set_timeout(on_timeout, wait.count(), this);
  } else {
    emscripten_request_animation_frame(on_animation_frame, this);
  }
}

// Input, a handed-over call or a resize while the frames are slow: the timer's frame gives way to
// one at the next paint.
void WebRunner::wake() {
  if (!pending_timeout_ || stopped_) return;
  emscripten_clear_timeout(*pending_timeout_);
  pending_timeout_.reset();
  emscripten_request_animation_frame(on_animation_frame, this);
}

bool WebRunner::step(host::Host& host, double now) {
  const float frame_time = pacer_.begin_frame(at(now));
  fit_canvas(host);
  player::Player& player = host.player();
  const player::FrameInput input = input_.take();
  player.tick(input, frame_time);
  if (player.quit_requested()) {
    // As a phone does before it ends an app: whatever the app keeps on leaving the foreground
    // is kept on closing too.
    player::FrameInput last;
    last.app_state = player::AppState::background;
    player.tick(last, 0.0F);
    page::close();
    return false;
  }
  follow_text_focus(host);
  const bool shown = show(host);
  const bool changed = any(input) || shown || player.animating() || player.look_revision() != seen_revision_;
  seen_revision_ = player.look_revision();
  // A frame that changed something keeps the full rate, whatever falls due.
  const FramePacer::Clock::time_point ended = at(emscripten_get_now());
  pacer_.end_frame(ended, changed, changed ? std::nullopt : FramePacer::next_due(player, ended));
  return true;
}

bool WebRunner::show(host::Host& host) {
  const player::Player& player = host.player();
  const bool drew = host.renderer().draw(player, picture_);
  if (drew) {
    for (const render::PixelRect& rect : host.renderer().changed()) {
      page::show_picture(picture_.pixels(), picture_.width, rect, content_, window_width_);
    }
  }
  // The copy follows the scene, which can change where the picture does not (under an ad).
  mirror_.update(player, window_width_, window_height_, pixels_per_css_pixel_);
  return drew;
}

// The canvas covers the page; its picture has one pixel per device pixel, so text is as sharp
// as the screen allows. The picture is only as large as the content: the letterbox is the page's
// own colour, so neither the program nor the browser keeps, touches or copies pixels of it.
void WebRunner::fit_canvas(host::Host& host) {
  if (canvas_fitted_) return;
  canvas_fitted_ = true;
  const page::Viewport viewport = page::viewport();
  const int width = std::max(1, static_cast<int>(std::lround(viewport.css_width * viewport.pixel_ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(viewport.css_height * viewport.pixel_ratio)));
  if (width == window_width_ && height == window_height_) return;
  window_width_ = width;
  window_height_ = height;
  content_ = render::CanvasMapping(width, height).content();
  const std::size_t bytes =
      static_cast<std::size_t>(content_.width()) * static_cast<std::size_t>(content_.height()) * 4U;
  if (bytes != pixels_.size()) {
    pixels_ = {};
    pixels_.resize(bytes);
  }
  picture_.lend(content_.width(), content_.height(), pixels_);
  // Painted whole: the memory is new, and a content of the same size may lie elsewhere in the page
  // (a phone's address bar came or went), where the page places it with the whole picture.
  host.renderer().forget();
  pixels_per_css_pixel_ = static_cast<float>(static_cast<double>(width) / std::max(viewport.css_width, 1.0));
  input_.resize(width, height, pixels_per_css_pixel_);
}

void WebRunner::follow_text_focus(const host::Host& host) {
  // Typing goes nowhere while the overlay takes all input (the share sheet, a full-screen ad).
  const player::Player& player = host.player();
  const player::ObjectId field =
      player.scene().overlay_takes_all_input() ? player::no_object : player.events().focused_field();
  if (field == typing_for_) return;
  if (field == player::no_object) {
    typing_for_ = field;
    page::blur_typing();
    return;
  }
  focus_typing(host, field);
}

void WebRunner::focus_field_under(const host::Host& host, player::Vec2 canvas_point) {
  const player::Object* picked = host.player().events().pick(canvas_point);
  while (picked != nullptr && picked->find<player::TextField>() == nullptr) picked = picked->parent();
  if (picked != nullptr) focus_typing(host, picked->id());
}

void WebRunner::focus_typing(const host::Host& host, player::ObjectId field) {
  const player::Player& player = host.player();
  const player::Object* object = player.object(field);
  if (object == nullptr) return;
  typing_for_ = field;
  const render::CanvasMapping mapping(window_width_, window_height_);
  const render::PixelBounds bounds = mapping.bounds_of(object->rect().world_matrix(), object->rect().local_rect());
  const float css = 1.0F / pixels_per_css_pixel_;
  page::focus_typing({bounds.x0 * css, bounds.y0 * css, (bounds.x1 - bounds.x0) * css, (bounds.y1 - bounds.y0) * css},
                     field_label(player, object->get<player::TextField>()));
}

}  // namespace web
