#pragma once
// Routines: C++20 coroutines that a behaviour runs across frames, the way delayed game work
// (countdowns, coin tallies, loading read-outs) is written. The engine resumes each routine's
// innermost awaited routine once its wait is over.
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;   // the routine this one awaits; owned here
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    ~promise_type() {
      if (child) child.destroy();
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a nested step of the awaiting one. The awaiting routine takes
  // the nested one over at once, so the temporary left in the co_await expression owns nothing:
  // this compiler may destroy such temporaries twice.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting) noexcept {
    Handle child = std::exchange(handle_, {});
    if (!child) return false;
    if (child.done()) {
      child.destroy();
      return false;
    }
    awaiting.promise().wait = WaitKind::Child;
    awaiting.promise().child = child;
    child.promise().parent = awaiting;
    return true;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = K; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

// Waits in scaled game time, so a paused game (time scale 0) holds it.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits in real time, for countdowns that must run while game time is stopped.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the predicate holds, testing it once a frame.
//
// g++ 12 destroys a lambda written inside a co_await expression twice, so a temporary predicate
// that captures an owning value (a shared_ptr, a string) frees it twice. Temporaries may
// therefore capture only plain pointers, references and numbers (`[this]`, `[&x]`); a predicate
// that must own something is made a named local first: `auto ready = [req] {...};
// co_await Until{ready};`. The awaiter itself holds its predicate behind a plain pointer and
// hands it to the routine at once, so its own double destruction finds nothing to free.
struct Until {
  template <class F>
  explicit Until(F&& f) : predicate_(new std::function<bool()>(std::forward<F>(f))) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
        "a temporary predicate may capture only pointers, references and numbers; "
        "make it a named local (see Until)");
  }
  bool await_ready() noexcept {
    if ((*predicate_)()) {
      delete std::exchange(predicate_, nullptr);
      return true;
    }
    return false;
  }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(*predicate_);
    delete std::exchange(predicate_, nullptr);
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* predicate_;
};

class Behaviour;

// Identifies a started routine so its owner can stop it.
struct RoutineId {
  unsigned long value = 0;
  explicit operator bool() const { return value != 0; }
};

// Owns every running routine. Lives in the engine; behaviours reach it through StartCoroutine.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineId Start(Behaviour* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour* owner);
  // Resumes routines whose frame-phase waits are over (NextFrame, Seconds, Until).
  void TickFrame();
  // Resumes routines waiting for the end of the frame.
  void TickEndOfFrame();
  size_t Count() const;
  void Clear();

 private:
  struct Entry {
    unsigned long id;
    Behaviour* owner;
    Routine::Handle root;
    bool stopped = false;
  };
  void Tick(bool endOfFrame);
  // Runs the innermost routine of `e` until it waits again; false when the whole routine ended.
  bool Advance(size_t index);
  static Routine::Handle Leaf(Routine::Handle root);
  void Compact();

  std::vector<Entry> entries_;
  unsigned long nextId_ = 1;
  int ticking_ = 0;
};

}  // namespace engine
