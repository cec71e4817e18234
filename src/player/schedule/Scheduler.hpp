#pragma once
// What runs at a time rather than on input: delayed tasks in frame time, calls handed over from
// other threads, and the platform services' own steps with the times at which they next fall
// due. The scheduler keeps them and says when; the player runs each call as a step, inside the
// guard, through the `Run` it is given.
//
// Threads: hand_over and the waker may be called from any thread; everything else belongs to the
// main thread.

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "player/Guard.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {

class Scheduler {
 public:
  using Run = std::function<void(ControllerId owner, Step step, const std::function<void()>& call)>;
  using DueTime = std::function<std::optional<double>()>;

  explicit Scheduler(Run run) : run_(std::move(run)) {}

  // Runs the call as a task of the owner at the player time `due`.
  void start_task(ControllerId owner, double due, std::function<void()> call);
  // From any thread: runs the call in this or the next frame, as a callback of the owner.
  void hand_over(ControllerId owner, std::function<void()> call);
  // A platform that sleeps between frames gives the call that wakes it; hand_over makes it, on
  // the thread that hands over, so that a call waits for no frame that the screen did not need.
  void set_waker(std::function<void()> wake);
  // A service's own step, run every frame before the handed-over calls; answers a handle that
  // takes it out again. `next_due`, where given, answers the player time at which the service
  // next has something to do that no input brings about (none: nothing waits on time).
  int add_service_step(std::function<void()> step, DueTime next_due = {});
  void remove_service_step(int handle);
  // The earliest player time at which a task or a service falls due; none: nothing but input or
  // a handed-over call can make anything happen. Player::next_due adds what moves by itself; a
  // platform that sleeps asks that one.
  [[nodiscard]] std::optional<double> next_due() const;

  // The tasks due by `now`, earliest first (in the order started among equals).
  void run_due_tasks(double now) {
    if (!tasks_.empty()) run_tasks_due_by(now);
  }
  void run_service_steps();
  void run_handovers();
  // The owner has ended: its tasks go with it.
  void forget(ControllerId owner);

 private:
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

  void run_tasks_due_by(double now);

  Run run_;
  std::vector<Task> tasks_;
  std::vector<ServiceStep> service_steps_;
  int last_service_step_ = 0;
  std::mutex handover_mutex_;
  std::vector<Handover> handovers_;
  std::function<void()> waker_;  // under the handover mutex
};

}  // namespace player
