#include "engine/audio/ClipPreparer.h"

#include <algorithm>

namespace engine {

ClipPreparer::~ClipPreparer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ClipPreparer::Request(const AudioClipPtr& clip) {
  if (!clip || clip->Rendered()) return;
  {
    std::lock_guard lock(mutex_);
    if (std::find(queue_.begin(), queue_.end(), clip) != queue_.end()) return;
    queue_.push_back(clip);
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

void ClipPreparer::Drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipPreparer::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
    if (quit_) break;
    AudioClipPtr clip = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    clip->Samples();
    clip.reset();
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace engine
