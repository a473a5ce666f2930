#pragma once
// A list of listeners that a widget calls when something happens (a click, a changed value).
// Listeners are either code (std::function) or calls by name: a method name sent to an object
// with SendMessage, which a scene builder can wire without knowing the receiving class and which
// a copy of the hierarchy re-points to the copied object.
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

namespace engine {

using ListenerId = int;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener; an empty function is ignored (id 0).
  ListenerId AddListener(Listener fn) {
    if (!fn) return 0;
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(fn), nullptr, {}, {}});
    return id;
  }
  // Sends `method` to `target` (SendMessage). With no `arg`, the event's own argument is passed
  // when it has exactly one that a Value can hold (the new value of a toggle or drop-down).
  ListenerId AddCall(GameObject* target, std::string method, Value arg = {}) {
    if (!target || method.empty()) return 0;
    const ListenerId id = nextId_++;
    listeners_.push_back({id, {}, target, std::move(method), std::move(arg)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener present when the call starts, in the order they were added; a
  // listener may add or remove listeners (the change applies from the next Invoke).
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const Entry& e : snapshot) {
      if (e.fn) {
        e.fn(args...);
      } else if (e.target) {
        e.target->SendMessage(e.method, CallArg(e.arg, args...));
      }
    }
  }

  // After a deep copy: calls aimed inside the copied hierarchy follow the copy.
  void RemapReferences(const CloneMap& map) {
    for (Entry& e : listeners_)
      if (e.target) e.target = map.Map(e.target);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    GameObject* target;
    std::string method;
    Value arg;
  };
  static Value CallArg(const Value& fixed, const Args&... args) {
    if (!std::holds_alternative<std::monostate>(fixed)) return fixed;
    if constexpr (sizeof...(Args) == 1) {
      using A = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
      if constexpr (std::is_constructible_v<Value, A>) return Value(args...);
    }
    return fixed;
  }

  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
