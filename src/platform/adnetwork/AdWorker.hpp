#pragma once
// The simulated network's own thread. The main thread posts queries with the frame time at which
// they come due; the worker serves each one once its time has come and hands the answer over.
// The main thread tells the worker the frame time once a frame and waits there until everything
// due by then has been handed over, so an answer arrives in the first frame at or after its due
// time whatever the speed of the machine: runs at a fixed frame step give the same log every time.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/adnetwork/AdServer.hpp"

namespace adnetwork {

class AdWorker {
 public:
  // Called on the worker thread with each answer, in the order of due time and then of posting.
  using HandOver = std::function<void(AdAnswer)>;

  explicit AdWorker(HandOver hand_over);
  // Stops the thread; queries not yet served are dropped.
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  void post(AdQuery query, double due);
  // The frame's time; returns once every query due by then has been handed over.
  void advance(double now);

 private:
  struct Job {
    double due;
    AdQuery query;
  };

  void run();
  [[nodiscard]] bool has_due_job() const;

  HandOver hand_over_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable served_;
  std::vector<Job> jobs_;  // by due time, then by posting
  double now_ = 0.0;
  int serving_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts when everything it uses is there
};

}  // namespace adnetwork
