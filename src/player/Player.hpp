#pragma once
// The player: the active screen and the survivors of screen loads, the name index, the frame
// loop (see tick), input, delayed tasks, calls handed over from other threads, the log,
// the settings store and the platform's services. Controllers reach everything through it.
//
// Threads: the player and everything it owns belong to the main thread. Code on any other thread
// (an ad network's worker, a platform callback) reaches the app only through hand_over, which
// runs the call on the main thread; no other member may be called from there.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/ControllerRegistry.hpp"
#include "player/Guard.hpp"
#include "player/Input.hpp"
#include "player/Log.hpp"
#include "player/ObjectId.hpp"
#include "player/Screen.hpp"

namespace player {

class AdClient;
class Speech;
class AndroidBridge;
class AppStateNotifier;
class Assets;
class Clipboard;
class Controller;
class UrlOpener;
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
  [[nodiscard]] Object* find(std::string_view name) const;
  [[nodiscard]] Object& get(std::string_view name) const;
  [[nodiscard]] Object* object(ObjectId id) const;

  // A new object at the root of the active screen, with a default rect.
  Object& create_object(std::string name);
  // Takes the object and its subtree away at the end of the frame.
  void destroy(Object& object);
  // The object's root moves to the survivors and stays through screen loads.
  void mark_survivor(Object& object);
  [[nodiscard]] int count_controllers(std::string_view class_name) const;

  // Asks for a screen at the end of the frame; an unknown name fails now.
  void load_screen(std::string_view name);
  [[nodiscard]] const std::string& active_screen_name() const;
  [[nodiscard]] const Screen& active_screen() const { return *active_; }
  [[nodiscard]] const Screen& survivors() const { return survivors_; }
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
  void hand_over(ControllerId owner, std::function<void()> call);
  // A platform that sleeps between frames gives the call that wakes it; hand_over makes it, on
  // the thread that hands over, so that a call waits for no frame that the screen did not need.
  void set_waker(std::function<void()> wake);
  // Runs a call as a step of a controller inside the guard (click listeners use this); a call of
  // no_controller runs as a step of the platform.
  void run_step(ControllerId owner, Step step, const std::function<void()>& call);
  // Runs a service's answer to a controller inside the guard, as a callback step named after the
  // controller, also when the controller has ended since it asked.
  void run_answer(ControllerId owner, const std::string& owner_name, const std::function<void()>& call);
  [[nodiscard]] bool lives(ControllerId controller) const { return this->controller(controller) != nullptr; }

  // A service's own step, run every frame before the handed-over calls; answers a handle that
  // takes it out again. `next_due`, where given, answers the player time at which the service
  // next has something to do that no input brings about (none: nothing waits on time).
  using DueTime = std::function<std::optional<double>()>;
  int add_service_step(std::function<void()> step, DueTime next_due = {});
  void remove_service_step(int handle);
  // The earliest player time at which a delayed task or a service falls due, or now while
  // something moves by itself (a flicked scroll view); none: nothing but input or a handed-over
  // call can make anything happen. A platform that sleeps while the screen is still wakes by then.
  [[nodiscard]] std::optional<double> next_due() const;
  // Whether something moves by itself from frame to frame (a flicked scroll view): a frame pacer
  // keeps the full rate while it does.
  [[nodiscard]] bool animating() const;

  // The overlay: objects of the platform's services (an ad over the app, the share sheet), drawn
  // above every screen and never found by name. While an active root that takes all input is in
  // it, the pointer, the keys and typing reach the overlay alone and the app sees none of them; the
  // app's state changes still reach the app. The back key then goes to the last such root's back
  // call, where it has one (a sheet that the back key closes), and else nowhere.
  Object& create_overlay(std::string name, bool takes_all_input, std::function<void()> on_back = {});
  Object& create_overlay_child(Object& parent, std::string name);
  [[nodiscard]] const Screen& overlay() const { return overlay_; }
  [[nodiscard]] bool overlay_takes_all_input() const;
  // Whether a root of the overlay is one that takes all input while it is active.
  [[nodiscard]] bool takes_all_input(const Object& overlay_root) const;
  // The back key went down while the overlay takes all input: runs the back call of the last
  // active root that takes all input, as a step of the platform.
  void overlay_back();

  // Ends every screen, the survivors and the overlay with all their controllers, while the
  // services that they hold things of are still there.
  void stop();

  // The platform's services; one the platform lacks throws Failure.
  [[nodiscard]] AndroidBridge& bridge() const;
  [[nodiscard]] Clipboard& clipboard() const;
  [[nodiscard]] UrlOpener& url_opener() const;
  [[nodiscard]] AdClient& ads() const;
  [[nodiscard]] Speech& speech() const;
  // The voice, or none where the platform has no way to read aloud.
  [[nodiscard]] Speech* find_speech() const;
  [[nodiscard]] AppStateNotifier& app_states() const { return app_states_; }
  // Keeps the display awake (true) or lets the system's rule apply again, where there is a
  // screen saver.
  void hold_off_screen_saver(bool held) const;
  // The app's identifier (on Android, its package name).
  [[nodiscard]] const std::string& app_identifier() const { return app_identifier_; }

  [[nodiscard]] const Log& log() const { return log_; }
  [[nodiscard]] SettingsStore& settings() const { return settings_; }
  [[nodiscard]] const Assets& assets() const;
  [[nodiscard]] TextMetrics& metrics() const { return metrics_; }
  [[nodiscard]] const EventSystem& events() const { return *events_; }

  // Counts every visible change, and every change of what a lookup by name finds; the renderer
  // draws only when it moved.
  [[nodiscard]] std::uint64_t look_revision() const { return look_revision_; }
  void changed_look() { ++look_revision_; }
  void changed_layout(ObjectId object);

  // Every live controller, in creation order.
  [[nodiscard]] std::vector<const Controller*> live_controllers() const;

  // Buttons that a key clicks, for the event system.
  [[nodiscard]] const std::vector<ObjectId>& shortcut_buttons() const { return shortcuts_; }

 private:
  friend class Object;
  friend class ScreenBuilder;
  struct Task {
    ControllerId owner;
    double due;
    std::function<void()> call;
  };
  struct Handover {
    ControllerId owner;
    std::function<void()> call;
  };
  struct ServiceStep {
    int handle;
    std::function<void()> step;
    DueTime next_due;
  };

  void run_frame_steps();
  void run_due_tasks();
  void run_service_steps();
  void run_handovers();
  void layout_pass();
  void fit_height(Object& object);
  void end_of_frame();
  void flush_destructions();
  void switch_screen(const std::string& name);
  void start_controllers(const std::vector<ControllerId>& fresh);
  void forget_subtree(Object& object);
  void forget_controller(Controller& controller);
  void index_subtree(Object& object);
  void index(Object& object);
  void unindex(Object& object);
  [[nodiscard]] Controller* controller(ControllerId id) const;
  [[nodiscard]] ObjectId next_object_id() { return ++last_object_id_; }
  Object& make_object(Screen& screen, Object* parent, std::string name);
  void register_scroll_view(ObjectId view) { scroll_views_.push_back(view); }
  void register_shortcut(ObjectId button) { shortcuts_.push_back(button); }
  void validate_screens();

  const DesignLibrary& designs_;
  const ControllerRegistry& registry_;
  TextMetrics& metrics_;
  SettingsStore& settings_;
  Log& log_;
  Services& services_;
  std::string app_identifier_;
  std::unique_ptr<FrameAppStateNotifier> frame_app_states_;
  AppStateNotifier& app_states_;
  Guard guard_;
  std::unique_ptr<EventSystem> events_;

  std::unique_ptr<Screen> active_;
  Screen survivors_{"survivors"};
  Screen overlay_{"overlay"};
  struct InputTaker {
    ObjectId root;
    std::function<void()> on_back;
  };
  std::vector<InputTaker> input_takers_;  // overlay roots that take all input, in creation order
  std::vector<ServiceStep> service_steps_;
  int last_service_step_ = 0;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<Object*>, NameHash, std::equal_to<>> by_name_;
  std::unordered_map<ObjectId, Object*> by_id_;
  std::vector<Controller*> controllers_;  // creation order
  std::unordered_map<ControllerId, Controller*> controller_by_id_;
  std::vector<Object*> destroy_queue_;
  std::vector<ObjectId> layout_queue_;
  std::vector<ObjectId> scroll_views_;
  std::vector<ObjectId> shortcuts_;
  std::optional<std::string> requested_screen_;
  std::vector<Task> tasks_;
  std::mutex handover_mutex_;
  std::vector<Handover> handovers_;
  std::function<void()> waker_;  // under the handover mutex

  FrameInput input_;
  AppState app_state_ = AppState::foreground;
  float frame_time_ = 0.0F;
  double time_ = 0.0;
  std::uint64_t frame_count_ = 0;
  std::uint64_t look_revision_ = 1;
  ObjectId last_object_id_ = 0;
  ControllerId last_controller_id_ = 0;
  bool quit_requested_ = false;
};

}  // namespace player
