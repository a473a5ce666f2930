#include "engine/core/WriteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// The temporary file starts private; the finished one is the player's, readable as the files the
// game wrote before were.
constexpr mode_t kFileMode = 0644;

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& problem) {
  // A name of our own making, created here and now: it can only be a new regular file.
  std::vector<char> name(path.begin(), path.end());
  for (char c : std::string(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot write beside " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string temporary(name.data());
  auto fail = [&](const char* what) {
    const int err = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    problem = std::string(what) + " " + temporary + ": " + std::strerror(err);
    return false;
  };
  if (!WriteAll(fd, bytes)) return fail("cannot write");
  if (::fchmod(fd, kFileMode) != 0 || ::fsync(fd) != 0) return fail("cannot finish");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    problem = "cannot finish " + temporary + ": " + std::strerror(err);
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    problem = "cannot write " + path + ": " + std::strerror(err);
    return false;
  }
  return true;
}

}  // namespace engine
