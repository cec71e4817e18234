/*
 * Stores delayed tasks, service steps and handed-over calls, and passes each to the player's run
 * call when its turn comes. Tasks and service steps are touched without a lock, while the mutex
 * guards the handovers and the waker.
 */
#include "player/schedule/Scheduler.hpp"

#include <algorithm>

namespace player {

void Scheduler::start_task(ControllerId owner, double due, std::function<void()> call) {
  tasks_.push_back({owner, due, std::move(call)});
}

void Scheduler::hand_over(ControllerId owner, std::function<void()> call) {
  const std::lock_guard lock(handover_mutex_);
  handovers_.push_back({owner, std::move(call)});
  // Called with the mutex held, so the waker must not itself call hand_over or set_waker.
  if (waker_) waker_();
}

void Scheduler::set_waker(std::function<void()> wake) {
  const std::lock_guard lock(handover_mutex_);
  waker_ = std::move(wake);
}

int Scheduler::add_service_step(std::function<void()> step, DueTime next_due) {
  service_steps_.push_back({++last_service_step_, std::move(step), std::move(next_due)});
  return last_service_step_;
}

void Scheduler::remove_service_step(int handle) {
  std::erase_if(service_steps_, [handle](const ServiceStep& entry) { return entry.handle == handle; });
}

// A service without a due time, or with none at present, adds nothing. Waiting handovers are not
// counted.
std::optional<double> Scheduler::next_due() const {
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

void Scheduler::run_tasks_due_by(double now) {
  // Due tasks leave the list before any runs, so a task started by one waits for the next run.
  // With now at 2, tasks due at 3, 1.5 and 0.5 run as 0.5, then 1.5, and 3 stays.
  std::vector<Task> due;
  std::vector<Task> waiting;
  for (Task& task : tasks_) (task.due <= now ? due : waiting).push_back(std::move(task));
  tasks_ = std::move(waiting);
  std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) { return a.due < b.due; });
  for (const Task& task : due) run_(task.owner, Step::task, task.call);
}

void Scheduler::run_service_steps() {
  for (std::size_t i = 0; i < service_steps_.size(); ++i) {
    // The copy keeps the call alive if the step removes itself or the list reallocates.
    const std::function<void()> step = service_steps_[i].step;  // a step may add or remove steps
    run_(no_controller, Step::callback, step);
  }
}

void Scheduler::run_handovers() {
  std::vector<Handover> calls;
  {
    // The lock covers only the swap, so a call may hand over another without deadlock; that one
    // waits for the next run.
    const std::lock_guard lock(handover_mutex_);
    calls.swap(handovers_);
  }
  for (const Handover& call : calls) run_(call.owner, Step::callback, call.call);
}

void Scheduler::forget(ControllerId owner) {
  std::erase_if(tasks_, [owner](const Task& t) { return t.owner == owner; });
}

}  // namespace player
