#include "platform/services/ServiceMailbox.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace platform {

void ServiceMailbox::Post(std::function<void()> fn, float delaySeconds, std::string what) {
  if (!fn) return;
  {
    std::lock_guard lock(workerMutex_);
    if (closed_) return;
  }
  const double due = engine::Time::unscaledTime + std::max(0.0f, delaySeconds);
  queue_.push_back(Pending{due, frames_, nextOrder_++, std::move(fn), std::move(what)});
}

std::shared_ptr<const std::string> ServiceMailbox::Expect(std::string what) {
  auto token = std::make_shared<const std::string>(std::move(what));
  std::lock_guard lock(workerMutex_);
  std::erase_if(expected_, [](const auto& weak) { return weak.expired(); });
  expected_.push_back(token);
  return token;
}

std::vector<std::string> ServiceMailbox::Awaited() {
  std::vector<std::string> names;
  for (const Pending& p : queue_)
    if (!p.what.empty()) names.push_back(p.what);
  std::lock_guard lock(workerMutex_);
  for (const auto& weak : expected_)
    if (const auto token = weak.lock()) names.push_back(*token);
  return names;
}

void ServiceMailbox::PostFromWorker(std::function<void()> fn) {
  if (!fn) return;
  std::function<void()> dropped;
  std::lock_guard lock(workerMutex_);
  if (closed_) {
    dropped = std::move(fn);  // destroyed after the lock is let go, whatever it holds
    return;
  }
  fromWorkers_.push_back(std::move(fn));
}

void ServiceMailbox::Close() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(workerMutex_);
    closed_ = true;
    dropped.swap(fromWorkers_);
  }
  queue_.clear();
}

// A worker's answer counts as posted before this frame began, so it is handed over now.
void ServiceMailbox::TakeWorkerPosts() {
  std::vector<std::function<void()>> arrived;
  {
    std::lock_guard lock(workerMutex_);
    arrived.swap(fromWorkers_);
  }
  const double now = engine::Time::unscaledTime;
  for (auto& fn : arrived) queue_.push_back(Pending{now, 0, nextOrder_++, std::move(fn), ""});
}

void ServiceMailbox::Deliver() {
  TakeWorkerPosts();
  const double now = engine::Time::unscaledTime;
  std::vector<Pending> due;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->frame < frames_ && it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  // Posting order, whatever the delays: one advert's events must never overtake each other.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.order < b.order; });
  // What these calls post waits for a later frame, so a chain of answers cannot spin here.
  for (Pending& p : due) p.fn();
}

}  // namespace platform
