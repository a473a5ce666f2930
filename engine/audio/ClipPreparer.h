#pragma once
// Renders deferred clips on a worker, ahead of the moment they are played, so making a sound's
// samples never holds up a frame. Only clip data is touched there; playing stays on the game's
// thread, and a clip played before its samples are ready keeps its time in silence until they
// arrive.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipPreparer {
 public:
  ClipPreparer() = default;
  // Waits for the clip being rendered, drops the rest.
  ~ClipPreparer();
  ClipPreparer(const ClipPreparer&) = delete;
  ClipPreparer& operator=(const ClipPreparer&) = delete;

  // Queues the clip unless it is ready or queued already; the worker starts with the first.
  void Request(const AudioClipPtr& clip);
  // Blocks until every queued clip is ready (tests, and a capture that must hear everything).
  void Drain();

 private:
  void Work();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<AudioClipPtr> queue_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace engine
