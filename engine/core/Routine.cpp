#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::Seconds;
  h.promise().until = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::RealSeconds;
  h.promise().until = Time::unscaledTime + seconds;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& e : entries_)
    if (e.root) e.root.destroy();
  entries_.clear();
}

Routine::Handle RoutineScheduler::Leaf(Routine::Handle root) {
  Routine::Handle h = root;
  while (h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
  return h;
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.Valid()) return {};
  const unsigned long id = nextId_++;
  entries_.push_back(Entry{id, owner, routine.Release()});
  // A routine runs at once up to its first wait, like any other call. It may start routines of
  // its own on the way (appended after it), so it is found again by its index, not as the last.
  const size_t index = entries_.size() - 1;
  ++ticking_;
  if (!Advance(index)) entries_[index].stopped = true;
  --ticking_;
  Compact();
  return RoutineId{id};
}

bool RoutineScheduler::Advance(size_t index) {
  // Entries may be appended while a routine runs, so always index afresh.
  auto stopped = [&] { return entries_[index].stopped; };
  for (;;) {
    Routine::Handle leaf = Leaf(entries_[index].root);
    leaf.promise().wait = WaitKind::None;
    leaf.resume();
    if (stopped()) return false;
    // A finished nested routine hands control straight back to the routine awaiting it.
    while (leaf.done()) {
      Routine::Handle parent = leaf.promise().parent;
      if (!parent) return false;  // the root itself finished
      parent.promise().child = {};
      parent.promise().wait = WaitKind::None;
      leaf.destroy();
      leaf = parent;
      leaf.resume();
      if (stopped()) return false;
    }
    if (leaf.promise().wait == WaitKind::Child) continue;  // just started awaiting a child
    return true;
  }
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ++ticking_;
  // Routines started during this tick wait for the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    auto& p = Leaf(entries_[i].root).promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::EndOfFrame:
        ready = endOfFrame;
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        ready = !endOfFrame;
        break;
      case WaitKind::Seconds:
        ready = !endOfFrame && Time::time >= p.until;
        break;
      case WaitKind::RealSeconds:
        ready = !endOfFrame && Time::unscaledTime >= p.until;
        break;
      case WaitKind::Until:
        ready = !endOfFrame && p.predicate && p.predicate();
        break;
      case WaitKind::Child:
        ready = false;
        break;
    }
    if (ready && !Advance(i)) entries_[i].stopped = true;
  }
  --ticking_;
  Compact();
}

void RoutineScheduler::TickFrame() { Tick(false); }
void RoutineScheduler::TickEndOfFrame() { Tick(true); }

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id.value) e.stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = true;
  Compact();
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Compact() {
  // Never destroy a coroutine frame while one of them may be on the call stack.
  if (ticking_ > 0) return;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.stopped) return false;
    e.root.destroy();  // nested routines go with the routines that await them
    return true;
  });
  entries_.erase(it, entries_.end());
}

}  // namespace engine
