/*
 * Runs queries through the server on a second thread, or on the caller's when there is none, and
 * hands the answers over by due time. A job moves from the queue to being served to the kept
 * answers, with one mutex guarding all three stages, so take_due can tell which stage a due query
 * has reached.
 */
#include "platform/adnetwork/AdWorker.hpp"

#include <algorithm>
#include <iterator>

namespace adnetwork {

AdWorker::AdWorker(bool threaded) {
  if (threaded) thread_ = std::thread([this] { run(); });
}

AdWorker::~AdWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // An unthreaded worker has no thread to join.
  if (thread_.joinable()) thread_.join();
}

void AdWorker::post(AdQuery query, double due) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(Job{due, std::move(query)});
  }
  wake_.notify_one();
}

// Reads shared state, so the caller must hold the mutex.
bool AdWorker::unfinished_by(double now) const {
  if (serving_due_ && *serving_due_ <= now) return true;
  return std::any_of(jobs_.begin(), jobs_.end(), [now](const Job& job) { return job.due <= now; });
}

std::vector<AdAnswer> AdWorker::take_due(double now) {
  std::vector<Served> due;
  {
    std::unique_lock lock(mutex_);
    // Queries that the worker has not picked up yet are served here rather than waited for: a
    // busy machine may be slow to wake the worker, and no frame should wait for that.
    for (auto job = jobs_.begin(); job != jobs_.end();) {
      if (job->due > now) {
        ++job;
        continue;
      }
      due.push_back(Served{job->due, AdServer::serve(job->query)});
      job = jobs_.erase(job);
    }
    // The due jobs have just left the queue, so this waits only for one that the worker has in
    // hand; without a thread it returns at once.
    served_.wait(lock, [this, now] { return !unfinished_by(now); });
    // The answers are kept sorted by due time, so the due ones form the front part: of 1.0, 1.3
    // and 1.6 at time 1.3, the first two go.
    const auto later = std::find_if(answers_.begin(), answers_.end(), [now](const Served& s) { return s.due > now; });
    std::move(answers_.begin(), later, std::back_inserter(due));
    answers_.erase(answers_.begin(), later);
  }
  std::sort(due.begin(), due.end(), [](const Served& a, const Served& b) {
    return a.due != b.due ? a.due < b.due : a.answer.serial < b.answer.serial;
  });
  std::vector<AdAnswer> answers;
  answers.reserve(due.size());
  for (Served& served : due) answers.push_back(std::move(served.answer));
  return answers;
}

void AdWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Checked before the queue, so stopping drops the jobs left in it.
    if (stopping_) return;
    const Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before the lock is released, so that a query out of the queue but not yet answered is
    // still seen as unfinished.
    serving_due_ = job.due;
    lock.unlock();
    AdAnswer answer = AdServer::serve(job.query);
    lock.lock();
    const auto after = std::upper_bound(answers_.begin(), answers_.end(), job.due,
                                        [](double due, const Served& s) { return due < s.due; });
    answers_.insert(after, Served{job.due, std::move(answer)});
    serving_due_.reset();
    served_.notify_all();
  }
}

}  // namespace adnetwork
