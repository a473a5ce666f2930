#include "platform/system/UserFolders.h"

#include <mutex>

namespace platform {

namespace {

struct State {
  std::mutex mutex;
  UserFolders folders;
};

State& Get() {
  static State* state = new State();  // never destroyed: statics may still ask at exit
  return *state;
}

}  // namespace

void UserFolders::Set(const UserFolders& folders) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  s.folders = folders;
}

UserFolders UserFolders::Current() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  return s.folders;
}

}  // namespace platform
