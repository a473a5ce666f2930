#pragma once
// A library opened by name while the game runs instead of linked to it: what only some runs need
// (the network, the mixer) then costs the others nothing, and a machine without it still plays.
// Never closed: whatever it hands out may be in use until the process ends.
#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

class RuntimeLibrary {
 public:
  // Opens `name`, the file its runtime package installs. Whatever is missing is logged at
  // `level` as "<subsystem>: ...; <without>", `without` saying what the game does then.
  RuntimeLibrary(const char* name, Log::Level level, const char* subsystem, const char* without)
      : name_(name), level_(level), subsystem_(subsystem), without_(without) {
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      Say(fmt::format("{} is missing ({})", name_, why ? why : "not found"));
    }
  }

  bool opened() const { return handle_ != nullptr; }

  // Points `into` at the library's `symbol`; false, and logged, when it has none.
  template <class F>
  bool Find(const char* symbol, F& into) const {
    into = handle_ ? reinterpret_cast<F>(dlsym(handle_, symbol)) : nullptr;
    if (!into && handle_) Say(fmt::format("{} has no {}", name_, symbol));
    return into != nullptr;
  }

 private:
  void Say(const std::string& what) const {
    if (Log::IsEnabled(level_))
      Log::Write(level_, fmt::format("{}: {}; {}", subsystem_, what, without_));
  }

  const char* name_;
  Log::Level level_;
  const char* subsystem_;
  const char* without_;
  void* handle_ = nullptr;
};

}  // namespace engine
