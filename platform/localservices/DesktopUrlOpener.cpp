/*
 * Hands an accepted address to the desktop's opener through a replaceable launcher, by default one
 * that spawns a process. A true result means that the launcher took the address, not that a page
 * was shown.
 */
#include "platform/localservices/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "platform/services/UrlRules.h"

extern char** environ;

namespace platform {

DesktopUrlOpener::DesktopUrlOpener() : launcher_(&DesktopUrlOpener::SpawnDetached) {}

DesktopUrlOpener::DesktopUrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

bool DesktopUrlOpener::OpenURL(const std::string& url) {
  std::string why;
  if (!IsOpenableUrl(url, &why)) {
    engine::Log::Warn("open url: refused {:?}: {}", url, why);
    return false;
  }
  if (!launcher_ || !launcher_({"xdg-open", url})) {
    engine::Log::Warn("open url: could not hand {:?} to the desktop", url);
    return false;
  }
  engine::Log::Info("open url: {}", url);
  return true;
}

bool DesktopUrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    engine::Log::Error("spawn: no program given");
    return false;
  }
  std::vector<char*> args;
  // These pointers borrow the text of argv, which must stay unchanged until the spawn returns; the
  // null added after them ends the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The game's terminal input is not the opener's business.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // Looks the program up on the PATH and passes the arguments without a shell, so characters such
  // as '&' in an address stay plain text. Errors come back as the return value, not in errno.
  const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    engine::Log::Error("spawn: could not start {}: {}", argv[0], std::strerror(err));
    return false;
  }
  // Openers may run as long as the browser does; the main thread must not wait for that.
  std::thread([pid] {
    int status = 0;
    // Collects the ended child so it does not stay a zombie, retrying when a signal interrupts the
    // wait. Its exit status is dropped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace platform
