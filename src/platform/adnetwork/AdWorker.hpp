#pragma once
// The simulated network's own thread. The main thread posts queries with the frame time at which
// their answers are due; the worker serves each one as soon as it can and keeps the answer. Once
// a frame the main thread takes the answers due by then, in order of due time and posting: one
// that the worker is still serving is waited for, and one that it has not picked up yet is served
// on the main thread. An answer thus arrives in the first frame at or after its due time whatever
// the speed of the machine, so runs at a fixed frame step give the same log every time.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/adnetwork/AdServer.hpp"

namespace adnetwork {

class AdWorker {
 public:
  // Without a thread, every query is served by take_due on the caller's thread.
  explicit AdWorker(bool threaded = true);
  // Stops the thread; queries not yet served are dropped.
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  void post(AdQuery query, double due);
  // The answers due by the frame's time, handed over to the caller's thread.
  [[nodiscard]] std::vector<AdAnswer> take_due(double now);

 private:
  struct Job {
    double due;
    AdQuery query;
  };
  struct Served {
    double due;
    AdAnswer answer;
  };

  void run();
  [[nodiscard]] bool unfinished_by(double now) const;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable served_;
  std::deque<Job> jobs_;
  std::optional<double> serving_due_;  // the due time of the query being served
  std::vector<Served> answers_;        // by due time, then by posting
  bool stopping_ = false;
  std::thread thread_;  // last: starts when everything it uses is there; none when unthreaded
};

}  // namespace adnetwork
