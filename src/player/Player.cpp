#include "player/Player.hpp"

#include <algorithm>

#include "player/Controller.hpp"
#include "player/DesignLibrary.hpp"
#include "player/EventSystem.hpp"
#include "player/Failure.hpp"
#include "player/FrameAppStateNotifier.hpp"
#include "player/Object.hpp"
#include "player/ScreenBuilder.hpp"
#include "player/Services.hpp"
#include "player/SettingsStore.hpp"
#include "player/TextMetrics.hpp"
#include "player/Widget.hpp"
#include "player/WidgetNames.hpp"

namespace player {
namespace {

// The sibling indexes from the root down, and which screen: what "tree order" compares.
std::vector<std::size_t> tree_path(const Object& object, bool survivor) {
  std::vector<std::size_t> path;
  const Object* node = &object;
  while (node != nullptr) {
    const Object* parent = node->parent();
    const auto& siblings = parent != nullptr ? parent->children() : node->screen().roots();
    const auto at = std::find_if(siblings.begin(), siblings.end(), [node](const auto& o) { return o.get() == node; });
    path.push_back(static_cast<std::size_t>(at - siblings.begin()));
    node = parent;
  }
  path.push_back(survivor ? 1U : 0U);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

Player::Player(Setup setup)
    : designs_(setup.designs),
      registry_(setup.controllers),
      metrics_(setup.metrics),
      settings_(setup.settings),
      log_(setup.log),
      services_(setup.services),
      app_identifier_(std::move(setup.app_identifier)),
      frame_app_states_(std::make_unique<FrameAppStateNotifier>(*this)),
      app_states_(services_.app_states ? *services_.app_states : *frame_app_states_),
      guard_(setup.log),
      events_(std::make_unique<EventSystem>(*this)),
      active_(std::make_unique<Screen>("")) {}

Player::~Player() {
  for (Controller* c : controllers_) guard_.forget(c->id());
}

const Assets& Player::assets() const { return designs_.assets(); }

void Player::start(std::string_view first_screen) {
  validate_screens();
  switch_screen(std::string(first_screen));
}

void Player::validate_screens() {
  for (const std::string& name : designs_.screen_names()) {
    Screen scratch(name);
    try {
      ScreenBuilder builder(*this, designs_, registry_);
      builder.check_required_objects(builder.build(scratch, name));
    } catch (...) {
      for (const auto& root : scratch.roots()) forget_subtree(*root);
      throw;
    }
    for (const auto& root : scratch.roots()) forget_subtree(*root);
  }
  scroll_views_.clear();
  shortcuts_.clear();
  layout_queue_.clear();
}

void Player::tick(const FrameInput& input, float frame_time) {
  if (overlay_takes_all_input()) {
    input_ = FrameInput{};
    input_.app_state = input.app_state;
  } else {
    input_ = input;
  }
  // As on a phone, an app in the background is paused: neither the frames it spends there nor the
  // one that brings it back (which spans the whole stay) move its clock.
  const bool was_in_background = app_state_ == AppState::background;
  if (input_.app_state) app_state_ = *input_.app_state;
  frame_time_ = was_in_background ? 0.0F : frame_time;
  time_ += frame_time_;
  ++frame_count_;
  if (input_.app_state) frame_app_states_->notify(*input_.app_state);
  events_->process(input);
  run_frame_steps();
  run_due_tasks();
  run_service_steps();
  run_handovers();
  layout_pass();
  end_of_frame();
}

void Player::run_frame_steps() {
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    Controller& c = *controllers_[i];
    if (!c.object().active()) continue;
    guard_.run(c.id(), c.class_name(), Step::frame, [&c] { c.on_frame(); });
  }
}

void Player::run_due_tasks() {
  if (tasks_.empty()) return;
  std::vector<Task> due;
  std::vector<Task> waiting;
  for (Task& task : tasks_) (task.due <= time_ ? due : waiting).push_back(std::move(task));
  tasks_ = std::move(waiting);
  std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) { return a.due < b.due; });
  for (const Task& task : due) run_step(task.owner, Step::task, task.call);
}

void Player::run_service_steps() {
  for (std::size_t i = 0; i < service_steps_.size(); ++i) {
    const std::function<void()> step = service_steps_[i].step;  // a step may add or remove steps
    run_step(no_controller, Step::callback, step);
  }
}

void Player::run_handovers() {
  std::vector<Handover> calls;
  {
    const std::lock_guard lock(handover_mutex_);
    calls.swap(handovers_);
  }
  for (const Handover& call : calls) run_step(call.owner, Step::callback, call.call);
}

void Player::layout_pass() {
  if (!layout_queue_.empty()) {
    std::vector<ObjectId> queue;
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
  std::erase_if(scroll_views_, [this](ObjectId id) { return object(id) == nullptr; });
  for (const ObjectId id : scroll_views_) {
    Object* view = object(id);
    if (view->active()) view->get<ScrollView>().sync();
  }
}

void Player::fit_height(Object& object) {
  const auto* fitter = object.find<HeightFitter>();
  if (fitter == nullptr || !fitter->enabled()) return;
  const float width = object.rect().size().x;
  if (const auto* plain = object.find<Text>()) {
    object.rect().set_height(metrics_.preferred_height(plain->style(), plain->text(), width));
  } else if (const auto* label = object.find<Label>()) {
    text::TextStyle style;
    if (const FontAsset* font = assets().font(label->font_asset())) {
      style.family = font->family;
      style.weight = font->weight;
    }
    style.size = label->font_size();
    object.rect().set_height(metrics_.preferred_height(style, label->text(), width));
  }
}

void Player::end_of_frame() {
  flush_destructions();
  if (requested_screen_) {
    const std::string name = std::move(*requested_screen_);
    requested_screen_.reset();
    switch_screen(name);
  }
}

void Player::flush_destructions() {
  while (!destroy_queue_.empty()) {
    std::vector<Object*> queue;
    queue.swap(destroy_queue_);
    std::vector<ObjectId> ids;
    ids.reserve(queue.size());
    for (Object* o : queue) ids.push_back(o->id());
    for (const ObjectId id : ids) {
      Object* victim = object(id);
      if (victim == nullptr) continue;  // went with an ancestor
      forget_subtree(*victim);
      auto& owners = victim->parent() != nullptr ? victim->parent()->children_ : victim->screen().roots_;
      std::erase_if(owners, [victim](const std::unique_ptr<Object>& o) { return o.get() == victim; });
    }
    changed_look();
  }
}

void Player::switch_screen(const std::string& name) {
  if (active_) {
    for (const auto& root : active_->roots()) forget_subtree(*root);
  }
  std::erase_if(shortcuts_, [this](ObjectId id) { return object(id) == nullptr; });
  active_ = std::make_unique<Screen>(name);
  std::vector<ScreenBuilder::Made> made = ScreenBuilder(*this, designs_, registry_).build(*active_, name);
  for (const auto& root : active_->roots()) index_subtree(*root);
  std::vector<ControllerId> fresh;
  for (ScreenBuilder::Made& m : made) {
    Controller& c = *m.controller;
    c.player_ = this;
    c.object_ = m.object;
    c.class_name_ = std::move(m.class_name);
    c.id_ = ++last_controller_id_;
    controllers_.push_back(&c);
    controller_by_id_[c.id_] = &c;
    fresh.push_back(c.id_);
    m.object->controllers_.push_back(std::move(m.controller));
  }
  start_controllers(fresh);
  changed_look();
}

void Player::start_controllers(const std::vector<ControllerId>& fresh) {
  for (const ControllerId id : fresh) {
    if (Controller* c = controller(id)) guard_.run(id, c->class_name(), Step::load, [c] { c->on_load(); });
  }
  flush_destructions();
  for (const ControllerId id : fresh) {
    if (Controller* c = controller(id)) guard_.run(id, c->class_name(), Step::create, [c] { c->on_create(); });
  }
}

Object& Player::make_object(Screen& screen, Object* parent, std::string name) {
  auto made = std::make_unique<Object>(*this, screen, std::move(name), next_object_id());
  Object& object = *made;
  object.parent_ = parent;
  (parent != nullptr ? parent->children_ : screen.roots_).push_back(std::move(made));
  by_id_[object.id()] = &object;
  return object;
}

Object& Player::create_object(std::string name) {
  Object& object = make_object(*active_, nullptr, std::move(name));
  index(object);
  changed_look();
  return object;
}

void Player::destroy(Object& object) {
  if (object.destroy_queued_) return;
  object.destroy_queued_ = true;
  destroy_queue_.push_back(&object);
}

void Player::mark_survivor(Object& object) {
  Object* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  if (root->survives_) return;
  root->survives_ = true;
  auto& roots = root->screen().roots_;
  const auto at = std::find_if(roots.begin(), roots.end(), [root](const auto& o) { return o.get() == root; });
  survivors_.roots_.push_back(std::move(*at));
  roots.erase(at);
  root->adopt_screen(survivors_);
  changed_look();  // survivors are drawn above the screen
}

int Player::count_controllers(std::string_view class_name) const {
  return static_cast<int>(std::count_if(controllers_.begin(), controllers_.end(),
                                        [class_name](const Controller* c) { return c->class_name() == class_name; }));
}

void Player::load_screen(std::string_view name) {
  if (!designs_.has_screen(name)) throw Failure("no screen named \"" + std::string(name) + "\"");
  requested_screen_ = std::string(name);
}

const std::string& Player::active_screen_name() const { return active_->name(); }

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
  tasks_.push_back({owner.id(), time_ + static_cast<double>(seconds), std::move(call)});
}

void Player::hand_over(ControllerId owner, std::function<void()> call) {
  const std::lock_guard lock(handover_mutex_);
  handovers_.push_back({owner, std::move(call)});
  if (waker_) waker_();
}

void Player::set_waker(std::function<void()> wake) {
  const std::lock_guard lock(handover_mutex_);
  waker_ = std::move(wake);
}

void Player::run_step(ControllerId owner, Step step, const std::function<void()>& call) {
  if (owner == no_controller) {
    static const std::string platform = "platform";
    guard_.run(owner, platform, step, call);
    return;
  }
  Controller* c = controller(owner);
  if (c == nullptr) return;
  guard_.run(owner, c->class_name(), step, call);
}

void Player::run_answer(ControllerId owner, const std::string& owner_name, const std::function<void()>& call) {
  guard_.run(owner, owner_name, Step::callback, call);
}

int Player::add_service_step(std::function<void()> step, DueTime next_due) {
  service_steps_.push_back({++last_service_step_, std::move(step), std::move(next_due)});
  return last_service_step_;
}

void Player::remove_service_step(int handle) {
  std::erase_if(service_steps_, [handle](const ServiceStep& entry) { return entry.handle == handle; });
}

bool Player::animating() const { return events_->flicking(); }

std::optional<double> Player::next_due() const {
  if (animating()) return time_;
  std::optional<double> earliest;
  const auto consider = [&earliest](double due) {
    if (!earliest || due < *earliest) earliest = due;
  };
  for (const Task& task : tasks_) consider(task.due);
  for (const ServiceStep& service : service_steps_) {
    if (!service.next_due) continue;
    if (const std::optional<double> due = service.next_due()) consider(*due);
  }
  return earliest;
}

Object& Player::create_overlay(std::string name, bool takes_all_input, std::function<void()> on_back) {
  Object& root = make_object(overlay_, nullptr, std::move(name));
  if (takes_all_input) input_takers_.push_back({root.id(), std::move(on_back)});
  changed_look();
  return root;
}

Object& Player::create_overlay_child(Object& parent, std::string name) {
  Object& child = make_object(overlay_, &parent, std::move(name));
  changed_look();
  return child;
}

bool Player::takes_all_input(const Object& overlay_root) const {
  return std::any_of(input_takers_.begin(), input_takers_.end(),
                     [&overlay_root](const InputTaker& taker) { return taker.root == overlay_root.id(); });
}

bool Player::overlay_takes_all_input() const {
  return std::any_of(input_takers_.begin(), input_takers_.end(), [this](const InputTaker& taker) {
    const Object* root = object(taker.root);
    return root != nullptr && root->active();
  });
}

void Player::overlay_back() {
  for (auto taker = input_takers_.rbegin(); taker != input_takers_.rend(); ++taker) {
    const Object* root = object(taker->root);
    if (root == nullptr || !root->active()) continue;
    if (taker->on_back) {
      const std::function<void()> call = taker->on_back;  // the call may take its root away
      run_step(no_controller, Step::callback, call);
    }
    return;
  }
}

void Player::stop() {
  for (Screen* screen : {active_.get(), &survivors_, &overlay_}) {
    for (const auto& root : screen->roots()) forget_subtree(*root);
    screen->roots_.clear();
  }
  destroy_queue_.clear();
  input_takers_.clear();
}

namespace {

template <class Service>
Service& present(const std::unique_ptr<Service>& service, const char* what) {
  if (!service) throw Failure(std::string("this platform has no ") + what);
  return *service;
}

}  // namespace

AndroidBridge& Player::bridge() const { return present(services_.bridge, "bridge to Android objects"); }
Clipboard& Player::clipboard() const { return present(services_.clipboard, "clipboard"); }
UrlOpener& Player::url_opener() const { return present(services_.url_opener, "URL opener"); }
AdClient& Player::ads() const { return present(services_.ads, "ad network"); }
Speech& Player::speech() const { return present(services_.speech, "voice to read aloud"); }

Speech* Player::find_speech() const { return services_.speech.get(); }

void Player::hold_off_screen_saver(bool held) const {
  if (services_.screen_saver) services_.screen_saver->hold_off(held);
}

void Player::changed_layout(ObjectId object) { layout_queue_.push_back(object); }

std::vector<const Controller*> Player::live_controllers() const { return {controllers_.begin(), controllers_.end()}; }

Object* Player::find(std::string_view name) const {
  const auto found = by_name_.find(name);
  if (found == by_name_.end()) return nullptr;
  Object* first = nullptr;
  for (Object* candidate : found->second) {
    if (!candidate->active()) continue;
    if (first == nullptr) {
      first = candidate;
      continue;
    }
    if (tree_path(*candidate, candidate->screen_ == &survivors_) < tree_path(*first, first->screen_ == &survivors_)) {
      first = candidate;
    }
  }
  return first;
}

Object& Player::get(std::string_view name) const {
  if (Object* object = find(name)) return *object;
  throw Missing("no active object named \"" + std::string(name) + "\"");
}

Object* Player::object(ObjectId id) const {
  const auto found = by_id_.find(id);
  return found == by_id_.end() ? nullptr : found->second;
}

Controller* Player::controller(ControllerId id) const {
  const auto found = controller_by_id_.find(id);
  return found == controller_by_id_.end() ? nullptr : found->second;
}

void Player::index(Object& object) { by_name_[object.name()].push_back(&object); }

void Player::unindex(Object& object) {
  const auto found = by_name_.find(object.name());
  if (found == by_name_.end()) return;
  std::erase(found->second, &object);
  if (found->second.empty()) by_name_.erase(found);
}

void Player::index_subtree(Object& object) {
  index(object);
  for (const auto& child : object.children()) index_subtree(*child);
}

void Player::forget_subtree(Object& object) {
  for (const auto& child : object.children()) forget_subtree(*child);
  for (const auto& c : object.controllers()) forget_controller(*c);
  unindex(object);
  by_id_.erase(object.id());
  std::erase_if(input_takers_, [&object](const InputTaker& taker) { return taker.root == object.id(); });
}

void Player::forget_controller(Controller& controller) {
  guard_.forget(controller.id());
  app_states_.remove(controller.id());
  std::erase(controllers_, &controller);
  controller_by_id_.erase(controller.id());
  std::erase_if(tasks_, [&controller](const Task& t) { return t.owner == controller.id(); });
}

}  // namespace player
