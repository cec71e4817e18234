#pragma once
// The player: the frame loop (see tick), input, the controllers in creation order, the layout
// pass, the log, the settings store and the platform's services. Controllers reach everything
// through it. It holds two parts that can be read on their own: the scene (scene/Scene.hpp: the
// objects, the name index, queued destruction, survivors and overlay) and the scheduler
// (schedule/Scheduler.hpp: delayed tasks, hand-overs, service steps, the next due time). The
// members below that controllers call pass on to them; the platform reaches the overlay and
// the service steps through scene() and scheduler().
//
// Threads: the player and everything it owns belong to the main thread. Code on any other thread
// (an ad network's worker, a platform callback) reaches the app only through hand_over, which
// runs the call on the main thread; no other member may be called from there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/ControllerRegistry.hpp"
#include "player/Guard.hpp"
#include "player/Input.hpp"
#include "player/Log.hpp"
#include "player/scene/ObjectId.hpp"
#include "player/scene/Scene.hpp"
#include "player/scene/Screen.hpp"
#include "player/schedule/Scheduler.hpp"
#include "player/services/PlatformServices.hpp"

namespace player {

class Assets;
class Controller;
class DesignLibrary;
class EventSystem;
class FrameAppStateNotifier;
class Object;
class SettingsStore;
class TextMetrics;
struct Services;

class Player {
 public:
  struct Setup {
    const DesignLibrary& designs;
    const ControllerRegistry& controllers;
    TextMetrics& metrics;
    SettingsStore& settings;
    Log& log;
    Services& services;
    std::string app_identifier;
  };

  explicit Player(Setup setup);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Builds the first screen (its controllers' on-load and on-create run).
  void start(std::string_view first_screen);
  // A start in two steps, so that a platform can show the first screen before the rest of
  // the start: the first builds the screen, which can be drawn as built (its layout pass comes
  // with the first frame); no controller has run. The second checks every screen's design data
  // and only then starts the first screen's controllers, so that a design error stops the app
  // before it does anything.
  void build_first_screen(std::string_view first_screen);
  void start_first_screen();
  // Runs one frame with the input the platform gathered and the frame time in seconds, in this
  // order (a test pins it):
  //
  //  1. input       the platform's events become this frame's input
  //  2. ui_events   flicked scroll views move on; presses, clicks (listeners in the order added),
  //                 drags, wheel, keys, typing; the overlay first, and only the overlay while it
  //                 takes all input
  //  3. frame_steps every live controller's per-frame step, in creation order
  //  4. tasks       delayed tasks whose wait in frame time is over
  //  5. handovers   the platform services' own steps (an ad network's due answers and the ads on
  //                 the screen), then calls handed over from other threads
  //  6. layout      height fitters, then scroll views clamp their content and sync their bars
  //  7. end         queued destructions, then a requested screen load: the old screen ends, the
  //                 survivors stay, the new screen is built, every new controller's on-load runs,
  //                 duplicates removed, then every new controller's on-create
  //  8. render      by the platform, only if the look revision moved
  void tick(const FrameInput& input, float frame_time);

  // Lookups by name: active objects of the active screen, then of the survivors, in tree order.
  [[nodiscard]] Object* find(std::string_view name) const { return scene_.find(name); }
  [[nodiscard]] Object& get(std::string_view name) const;
  [[nodiscard]] Object* object(ObjectId id) const { return scene_.object(id); }

  // A new object at the root of the active screen, with a default rect.
  Object& create_object(std::string name) { return scene_.create_object(std::move(name)); }
  // Takes the object and its subtree away at the end of the frame.
  void destroy(Object& object) { scene_.destroy(object); }
  // The object's root moves to the survivors and stays through screen loads.
  void mark_survivor(Object& object) { scene_.mark_survivor(object); }
  [[nodiscard]] int count_controllers(std::string_view class_name) const;

  // Asks for a screen at the end of the frame; an unknown name fails now.
  void load_screen(std::string_view name);
  [[nodiscard]] const std::string& active_screen_name() const;
  [[nodiscard]] const Screen& active_screen() const { return scene_.active(); }
  [[nodiscard]] const Screen& survivors() const { return scene_.survivors(); }
  void quit() { quit_requested_ = true; }
  [[nodiscard]] bool quit_requested() const { return quit_requested_; }

  // Frame time stands still while the app is in the background.
  [[nodiscard]] float frame_time() const { return frame_time_; }
  [[nodiscard]] double time() const { return time_; }
  [[nodiscard]] std::uint64_t frame_count() const { return frame_count_; }
  [[nodiscard]] bool back_key_down() const { return input_.back_key; }
  // Whether the back key went down in this frame; the steps that run after this call no longer
  // see it. A panel that the back key closes takes it so that the screen's own handler does not
  // act on it as well.
  bool take_back_key();
  // Gives the keyboard to a text field, as a tap on it does; no_object takes it from every field.
  void focus(ObjectId field);
  [[nodiscard]] bool pointer_pressed() const;
  [[nodiscard]] bool pointer_released() const;

  // Runs a call on the controller after a wait in frame time; it ends with the controller.
  void start_task(const Controller& owner, float seconds, std::function<void()> call);
  // From any thread: runs the call on the main thread in this or the next frame, as a step of
  // the controller, if it still lives (no_controller: a service's own call, always).
  void hand_over(ControllerId owner, std::function<void()> call) { scheduler_.hand_over(owner, std::move(call)); }
  // Runs a call as a step of a controller inside the guard (click listeners use this); a call of
  // no_controller runs as a step of the platform.
  void run_step(ControllerId owner, Step step, const std::function<void()>& call);
  // Runs a service's answer to a controller inside the guard, as a callback step named after the
  // controller, also when the controller has ended since it asked.
  void run_answer(ControllerId owner, const std::string& owner_name, const std::function<void()>& call);
  [[nodiscard]] bool lives(ControllerId controller) const { return this->controller(controller) != nullptr; }

  // The earliest player time at which a delayed task or a service falls due, or now while
  // something moves by itself (a flicked scroll view); none: nothing but input or a handed-over
  // call can make anything happen. A platform that sleeps while the screen is still wakes by then.
  [[nodiscard]] std::optional<double> next_due() const;
  // Whether something moves by itself from frame to frame (a flicked scroll view): a frame pacer
  // keeps the full rate while it does.
  [[nodiscard]] bool animating() const;

  // The back key went down while the overlay takes all input: runs the back call of the last
  // active root that takes all input (see Scene::create_overlay), as a step of the platform.
  void overlay_back();

  // Ends every screen, the survivors and the overlay with all their controllers, while the
  // services that they hold things of are still there.
  void stop();

  // The platform's services (bridge, clipboard, URL opener, ads, speech, app states, screen
  // saver) and the app's identifier.
  [[nodiscard]] const PlatformServices& services() const { return services_; }

  [[nodiscard]] const Log& log() const { return log_; }
  [[nodiscard]] SettingsStore& settings() const { return settings_; }
  [[nodiscard]] const Assets& assets() const;
  [[nodiscard]] TextMetrics& metrics() const { return metrics_; }
  [[nodiscard]] const EventSystem& events() const { return *events_; }

  // Counts every visible change, and every change of what a lookup by name finds; the renderer
  // draws only when it moved.
  [[nodiscard]] std::uint64_t look_revision() const { return look_revision_; }
  void changed_look() { ++look_revision_; }
  // Counts only the changes of what a lookup by name, or among an object's children, may find
  // (a name, an activity, an object made, moved or gone, a screen loaded): a step may keep what
  // it looked up for as long as this stands. Each of them moves the look revision too.
  [[nodiscard]] std::uint64_t lookup_revision() const { return lookup_revision_; }
  void changed_lookup() {
    ++lookup_revision_;
    ++look_revision_;
  }
  void changed_layout(ObjectId object);

  // Every live controller, in creation order.
  [[nodiscard]] std::vector<const Controller*> live_controllers() const;

  // Buttons that a key clicks, for the event system.
  [[nodiscard]] const std::vector<ObjectId>& shortcut_buttons() const { return shortcuts_; }

  // The objects, and the overlay that the platform's services draw above the app.
  [[nodiscard]] Scene& scene() { return scene_; }
  [[nodiscard]] const Scene& scene() const { return scene_; }
  // Service steps, the waker of a sleeping platform, the next due task or service.
  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] const Scheduler& scheduler() const { return scheduler_; }

 private:
  void run_frame_steps();
  void layout_pass();
  void fit_height(Object& object);
  void end_of_frame();
  void switch_screen(const std::string& name);
  [[nodiscard]] std::vector<ControllerId> build_screen(const std::string& name);
  void start_controllers(const std::vector<ControllerId>& fresh);
  void forget_controller(Controller& controller);
  [[nodiscard]] Controller* controller(ControllerId id) const;
  void validate_screens();

  const DesignLibrary& designs_;
  const ControllerRegistry& registry_;
  TextMetrics& metrics_;
  SettingsStore& settings_;
  Log& log_;
  std::unique_ptr<FrameAppStateNotifier> frame_app_states_;
  PlatformServices services_;
  Guard guard_;
  std::unique_ptr<EventSystem> events_;

  Scene scene_;
  Scheduler scheduler_;
  std::vector<Controller*> controllers_;  // creation order
  std::unordered_map<ControllerId, Controller*> controller_by_id_;
  std::vector<ObjectId> layout_queue_;
  std::vector<ObjectId> scroll_views_;
  std::vector<ObjectId> shortcuts_;
  std::optional<std::string> requested_screen_;
  std::vector<ControllerId> first_controllers_;  // built, not yet started

  FrameInput input_;
  AppState app_state_ = AppState::foreground;
  float frame_time_ = 0.0F;
  double time_ = 0.0;
  std::uint64_t frame_count_ = 0;
  std::uint64_t look_revision_ = 1;
  std::uint64_t lookup_revision_ = 1;
  ControllerId last_controller_id_ = 0;
  bool quit_requested_ = false;
};

}  // namespace player
