/*
 * Moves the app forward one tick at a time and changes screens at the end of a frame. Some calls
 * only leave a note for a later stage of tick: load_screen fills requested_screen_, changed_layout
 * fills layout_queue_. A screen change has two halves: build_screen makes the objects and
 * controllers and returns the new ids, then start_controllers runs their first steps. Ids rather
 * than pointers are carried from one half to the other, because a step may lead to a controller's
 * end; controller() gives null once forget_controller has removed it.
 */
#include "player/Player.hpp"

#include <algorithm>
#include <utility>

#include "player/Controller.hpp"
#include "player/EventSystem.hpp"
#include "player/Failure.hpp"
#include "player/SettingsStore.hpp"
#include "player/TextMetrics.hpp"
#include "player/design/DesignLibrary.hpp"
#include "player/design/ScreenBuilder.hpp"
#include "player/scene/Object.hpp"
#include "player/services/FrameAppStateNotifier.hpp"
#include "player/services/Services.hpp"
#include "player/widgets/Widget.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace player {
// frame_app_states_ is declared ahead of services_ in the class because services_ is given the
// notifier when the platform brings no app states of its own. The two lambdas lead back here: a
// controller that ends is struck from the lists, and a scheduled call goes through run_step, which
// drops it if its owner is gone.
Player::Player(Setup setup)
    : designs_(setup.designs),
      registry_(setup.controllers),
      metrics_(setup.metrics),
      settings_(setup.settings),
      log_(setup.log),
      frame_app_states_(std::make_unique<FrameAppStateNotifier>(*this)),
      services_(setup.services, setup.services.app_states ? *setup.services.app_states : *frame_app_states_,
                std::move(setup.app_identifier)),
      guard_(setup.log),
      events_(std::make_unique<EventSystem>(*this)),
      scene_(*this, [this](Controller& ended) { forget_controller(ended); }),
      scheduler_(
          [this](ControllerId owner, Step step, const std::function<void()>& call) { run_step(owner, step, call); }) {}

Player::~Player() {
  for (Controller* c : controllers_) guard_.forget(c->id());
}

const Assets& Player::assets() const { return designs_.assets(); }

void Player::start(std::string_view first_screen) {
  validate_screens();
  switch_screen(std::string(first_screen));
}

void Player::build_first_screen(std::string_view first_screen) {
  first_controllers_ = build_screen(std::string(first_screen));
}

void Player::start_first_screen() {
  validate_screens();
  // The exchange empties the list, so a second call would not start the same controllers again.
  start_controllers(std::exchange(first_controllers_, {}));
}

void Player::validate_screens() {
  // The layout that the screens built for the check ask for goes with them; the first screen's
  // stays for its first frame.
  std::vector<ObjectId> first_screen_layout = std::exchange(layout_queue_, {});
  for (const std::string& name : designs_.screen_names()) {
    // Built for the check alone: its controllers get no id, and neither on_load nor on_create
    // runs.
    Screen scratch(name);
    try {
      ScreenBuilder builder(scene_, designs_, registry_);
      builder.check_required_objects(builder.build(scratch, name).made);
    } catch (...) {
      // A screen that fails half built leaves the scene too, before scratch goes out of scope.
      scene_.forget_screen(scratch);
      throw;
    }
    scene_.forget_screen(scratch);
  }
  layout_queue_ = std::move(first_screen_layout);
}

void Player::tick(const FrameInput& input, float frame_time) {
  if (scene_.overlay_takes_all_input()) {
    // Only the app state gets past the overlay: pointer_pressed, back_key_down and the like report
    // nothing, yet pausing still works.
    input_ = FrameInput{};
    input_.app_state = input.app_state;
  } else {
    input_ = input;
  }
  // As on a phone, an app in the background is paused: neither the frames it spends there nor the
  // one that brings it back (which spans the whole stay) move its clock.
  const bool was_in_background = app_state_ == AppState::background;
  if (input_.app_state) app_state_ = *input_.app_state;
  // The state before this frame's change decides. With frame times of 0.02, 5 and 0.02 seconds,
  // where the first frame goes to the background and the second returns, the clock moves by 0.02,
  // 0 and 0.02.
  frame_time_ = was_in_background ? 0.0F : frame_time;
  time_ += frame_time_;
  ++frame_count_;
  if (input_.app_state) frame_app_states_->notify(*input_.app_state);
  // Gets the platform's input rather than input_, since the overlay still needs the events that
  // were blanked for the controllers.
  events_->process(input);
  run_frame_steps();
  scheduler_.run_due_tasks(time_);
  scheduler_.run_service_steps();
  scheduler_.run_handovers();
  layout_pass();
  end_of_frame();
}

void Player::run_frame_steps() {
  // An index, with the size read anew each time, stays usable if a step changes the list; an
  // iterator might not.
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    Controller& c = *controllers_[i];
    if (!c.object().active()) continue;
    guard_.run(c.id(), c.class_name(), Step::frame, [&c] { c.on_frame(); });
  }
}

void Player::layout_pass() {
  if (!layout_queue_.empty()) {
    std::vector<ObjectId> queue;
    // Swapped out first, so that a change reported during the fitting waits for the next frame
    // instead of disturbing the loop. Sorting brings repeats together for unique: 7, 3, 7 becomes
    // 3, 7.
    queue.swap(layout_queue_);
    std::sort(queue.begin(), queue.end());
    queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
    for (const ObjectId id : queue) {
      Object* object = this->object(id);
      if (object == nullptr) continue;
      fit_height(*object);
      // Children stretched across this object's width follow its width.
      for (const auto& child : object->children()) {
        if (child->rect().anchor_min().x != child->rect().anchor_max().x) fit_height(*child);
      }
    }
  }
  // Must come before the loop below, which uses object(id) without a null check.
  std::erase_if(scroll_views_, [this](ObjectId id) { return object(id) == nullptr; });
  for (const ObjectId id : scroll_views_) {
    Object* view = object(id);
    if (view->active()) view->get<ScrollView>().sync();
  }
}

// Takes the width as it stands, so that has to be settled first. A Text wins over a Label on the
// same object; with neither, the height stays as it is.
void Player::fit_height(Object& object) {
  const auto* fitter = object.find<HeightFitter>();
  if (fitter == nullptr || !fitter->enabled()) return;
  const float width = object.rect().size().x;
  if (const auto* plain = object.find<Text>()) {
    object.rect().set_height(metrics_.preferred_height(plain->style(), plain->text(), width));
  } else if (const auto* label = object.find<Label>()) {
    text::TextStyle style;
    // If the font asset is not found, the style keeps its default family and weight.
    if (const FontAsset* font = assets().font(label->font_asset())) {
      style.family = font->family;
      style.weight = font->weight;
    }
    style.size = label->font_size();
    object.rect().set_height(metrics_.preferred_height(style, label->text(), width));
  }
}

void Player::end_of_frame() {
  scene_.flush_destructions();
  if (requested_screen_) {
    const std::string name = std::move(*requested_screen_);
    // Cleared before the switch, so that a load_screen called from the new screen's on_load or
    // on_create is kept and served at the end of the next frame.
    requested_screen_.reset();
    switch_screen(name);
  }
}

void Player::switch_screen(const std::string& name) { start_controllers(build_screen(name)); }

std::vector<ControllerId> Player::build_screen(const std::string& name) {
  Screen& screen = scene_.replace_active(name);
  // Done after the old screen is replaced, when its buttons no longer resolve; shortcuts of
  // objects that live on stay. The ids in scroll_views_ are weeded out in layout_pass instead.
  std::erase_if(shortcuts_, [this](ObjectId id) { return object(id) == nullptr; });
  ScreenBuilder::Built built = ScreenBuilder(scene_, designs_, registry_).build(screen, name);
  scroll_views_.insert(scroll_views_.end(), built.scroll_views.begin(), built.scroll_views.end());
  shortcuts_.insert(shortcuts_.end(), built.shortcuts.begin(), built.shortcuts.end());
  scene_.index_active();
  std::vector<ControllerId> fresh;
  for (ScreenBuilder::Made& m : built.made) {
    Controller& c = *m.controller;
    // The controller gets its identity before attach hands it to its object. controllers_ and
    // controller_by_id_ hold plain pointers, which forget_controller takes out again.
    c.player_ = this;
    c.object_ = m.object;
    c.class_name_ = std::move(m.class_name);
    c.id_ = ++last_controller_id_;
    controllers_.push_back(&c);
    controller_by_id_[c.id_] = &c;
    fresh.push_back(c.id_);
    scene_.attach(*m.object, std::move(m.controller));
  }
  changed_look();
  return fresh;
}

// Every on_load runs before the first on_create. Destructions queued during loading are carried
// out in between, and each id is looked up again, so a controller removed by then gets no
// on_create.
void Player::start_controllers(const std::vector<ControllerId>& fresh) {
  for (const ControllerId id : fresh) {
    if (Controller* c = controller(id)) guard_.run(id, c->class_name(), Step::load, [c] { c->on_load(); });
  }
  scene_.flush_destructions();
  for (const ControllerId id : fresh) {
    if (Controller* c = controller(id)) guard_.run(id, c->class_name(), Step::create, [c] { c->on_create(); });
  }
}

// Controllers on inactive objects count too, although their frame steps are skipped.
int Player::count_controllers(std::string_view class_name) const {
  return static_cast<int>(std::count_if(controllers_.begin(), controllers_.end(),
                                        [class_name](const Controller* c) { return c->class_name() == class_name; }));
}

void Player::load_screen(std::string_view name) {
  if (!designs_.has_screen(name)) throw Failure("no screen named \"" + std::string(name) + "\"");
  // A later request in the same frame replaces an earlier one.
  requested_screen_ = std::string(name);
}

const std::string& Player::active_screen_name() const { return scene_.active().name(); }

bool Player::take_back_key() {
  const bool down = input_.back_key;
  input_.back_key = false;
  return down;
}

void Player::focus(ObjectId field) { events_->focus(field); }

bool Player::pointer_pressed() const {
  return std::any_of(input_.pointer.begin(), input_.pointer.end(),
                     [](const PointerEvent& e) { return e.kind == PointerEvent::Kind::press; });
}

bool Player::pointer_released() const {
  return std::any_of(input_.pointer.begin(), input_.pointer.end(),
                     [](const PointerEvent& e) { return e.kind == PointerEvent::Kind::release; });
}

void Player::start_task(const Controller& owner, float seconds, std::function<void()> call) {
  // The wait becomes a point on the player's clock: 0.5 seconds asked for at 12.0 falls due at
  // 12.5, and time in the background does not bring it nearer.
  scheduler_.start_task(owner.id(), time_ + static_cast<double>(seconds), std::move(call));
}

void Player::run_step(ControllerId owner, Step step, const std::function<void()>& call) {
  if (owner == no_controller) {
    static const std::string platform = "platform";
    guard_.run(owner, platform, step, call);
    return;
  }
  Controller* c = controller(owner);
  // The owner has ended since the call was set up, so the call is dropped without an error.
  if (c == nullptr) return;
  guard_.run(owner, c->class_name(), step, call);
}

void Player::run_answer(ControllerId owner, const std::string& owner_name, const std::function<void()>& call) {
  guard_.run(owner, owner_name, Step::callback, call);
}

bool Player::animating() const { return events_->flicking(); }

std::optional<double> Player::next_due() const {
  if (animating()) return time_;
  return scheduler_.next_due();
}

void Player::overlay_back() {
  const std::function<void()> call = scene_.back_call();  // a copy: the call may take its root away
  if (call) run_step(no_controller, Step::callback, call);
}

void Player::stop() { scene_.clear(); }

void Player::changed_layout(ObjectId object) { layout_queue_.push_back(object); }

std::vector<const Controller*> Player::live_controllers() const { return {controllers_.begin(), controllers_.end()}; }

// For names that must exist: throws Missing where find would return null.
Object& Player::get(std::string_view name) const {
  if (Object* object = scene_.find(name)) return *object;
  throw Missing("no active object named \"" + std::string(name) + "\"");
}

Controller* Player::controller(ControllerId id) const {
  const auto found = controller_by_id_.find(id);
  return found == controller_by_id_.end() ? nullptr : found->second;
}

// Has to run while the controller can still be read, as each removal goes by its id or address.
// Afterwards run_step no longer finds it.
void Player::forget_controller(Controller& controller) {
  guard_.forget(controller.id());
  services_.app_states().remove(controller.id());
  std::erase(controllers_, &controller);
  controller_by_id_.erase(controller.id());
  scheduler_.forget(controller.id());
}

}  // namespace player
