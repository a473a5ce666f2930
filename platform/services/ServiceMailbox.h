#pragma once
// The one way outside services answer the game: every answer (an advert's events, a sign-in, a
// connectivity check's outcome) is posted here and handed over at the start of a later frame, on
// the main thread, never inside the call that asked. The service hub hands them over in its
// BeginFrame.
//
// Services on the main thread post with an optional delay of real time. Worker threads post with
// PostFromWorker; what they post is handed over at the first frame that begins after it arrived.
// Workers may outlive the hub, so they hold the mailbox by shared pointer: once the hub has closed
// it, whatever they still post is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class ServiceMailbox {
 public:
  // Main thread. Runs `fn` at the start of the first frame at least `delaySeconds` of real time
  // from now (and never in the frame that is running). Calls due together run in the order they
  // were posted. A `what` marks the call as an answer from outside that a script may wait for
  // (Awaited): the stand-ins' own timed answers (an advert's load, a sign-in) go without one,
  // since they come after game time that a script runs itself.
  void Post(std::function<void()> fn, float delaySeconds = 0.0f, std::string what = "");
  // Any thread. Runs `fn` on the main thread at the start of the next frame that begins after it.
  void PostFromWorker(std::function<void()> fn);

  // Main thread, at the start of every frame: BeginFrame first (what is posted after it waits for
  // the next frame), then Deliver, which runs what is due.
  void BeginFrame() { ++frames_; }
  void Deliver();
  // The hub is going: nothing posted from now on runs.
  void Close();

  // Calls waiting on the main thread (worker posts not yet taken in are not counted).
  size_t PendingCount() const { return queue_.size(); }

  // Any thread. An answer from outside is on its way (a request a worker runs) for as long as the
  // returned token is held: the worker keeps it in the answer it posts, so it goes once that
  // answer has been handed over or dropped.
  std::shared_ptr<const std::string> Expect(std::string what);
  // Main thread. Every answer from outside still to come, by name: each named call waiting here
  // and each expected answer not handed over yet. Empty when nothing more is on its way.
  std::vector<std::string> Awaited();

 private:
  struct Pending {
    double due;
    uint64_t frame;  // frames begun when it was posted: it waits at least for the next one
    uint64_t order;
    std::function<void()> fn;
    std::string what;
  };
  void TakeWorkerPosts();

  std::vector<Pending> queue_;
  uint64_t nextOrder_ = 0;
  uint64_t frames_ = 0;

  std::mutex workerMutex_;
  std::vector<std::function<void()>> fromWorkers_;
  std::vector<std::weak_ptr<const std::string>> expected_;  // guarded by workerMutex_
  bool closed_ = false;                                     // guarded by workerMutex_
};

}  // namespace platform
