#include "engine/core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

FileRead Failed(std::string why, bool missing = false) {
  FileRead result;
  result.missing = missing;
  result.error = std::move(why);
  return result;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  if (path.empty()) return Failed("no path given", true);
  // Non-blocking, so that opening a FIFO returns at once; what it is gets decided on the open
  // descriptor, so the path cannot be swapped for something else between the check and the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    return Failed(err == ENOENT ? "no such file" : std::strerror(err), err == ENOENT);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int err = errno;
    ::close(fd);
    return Failed(std::strerror(err));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Failed(std::string("is ") + KindOf(info.st_mode) + ", not a regular file");
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return Failed("too large to read (" + std::to_string(info.st_size) + " bytes, more than the " +
                  std::to_string(maxBytes) + " allowed)");
  }

  // Read until the end, but never beyond the bound, even if the file grows meanwhile.
  FileRead result;
  result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return Failed(std::strerror(err));
    }
    if (n == 0) break;
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return Failed("grew beyond the " + std::to_string(maxBytes) + " bytes allowed");
    }
    result.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.ok = true;
  return result;
}

}  // namespace engine
