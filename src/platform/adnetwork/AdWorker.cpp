#include "platform/adnetwork/AdWorker.hpp"

#include <algorithm>

namespace adnetwork {

AdWorker::AdWorker(HandOver hand_over) : hand_over_(std::move(hand_over)), thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AdWorker::post(AdQuery query, double due) {
  const std::lock_guard lock(mutex_);
  const auto later = std::upper_bound(jobs_.begin(), jobs_.end(), due, [](double t, const Job& j) { return t < j.due; });
  jobs_.insert(later, Job{due, std::move(query)});
}

void AdWorker::advance(double now) {
  std::unique_lock lock(mutex_);
  now_ = now;
  if (!has_due_job() && serving_ == 0) return;
  wake_.notify_all();
  served_.wait(lock, [this] { return !has_due_job() && serving_ == 0; });
}

bool AdWorker::has_due_job() const { return !jobs_.empty() && jobs_.front().due <= now_; }

void AdWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || has_due_job(); });
    if (stopping_) return;
    const AdQuery query = std::move(jobs_.front().query);
    jobs_.erase(jobs_.begin());
    ++serving_;
    lock.unlock();
    hand_over_(AdServer::serve(query));
    lock.lock();
    --serving_;
    served_.notify_all();
  }
}

}  // namespace adnetwork
