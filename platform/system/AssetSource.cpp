#include "platform/system/AssetSource.h"

#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {

namespace {

class NoAssets : public AssetSource {
 public:
  engine::FileRead Read(const std::string&, std::size_t) const override {
    engine::FileRead r;
    r.missing = true;
    r.error = "no asset source";
    return r;
  }
  std::vector<std::string> List(const std::string&) const override { return {}; }
  std::string Describe(const std::string& path) const override { return path; }
};

// Every source ever installed stays alive to the end (never destroyed, as statics may still read):
// a reader on another thread (the fonts' worker) may hold the one just replaced.
struct Current {
  std::mutex mutex;
  std::vector<std::shared_ptr<const AssetSource>> installed{std::make_shared<NoAssets>()};
  std::atomic<const AssetSource*> source{installed.front().get()};
};

Current& State() {
  static Current* current = new Current();
  return *current;
}

}  // namespace

bool IsAssetPath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find_first_of(std::string_view("\\\0", 2)) != std::string::npos) return false;
  std::string_view rest(path);
  while (true) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}

void SetAssets(std::shared_ptr<const AssetSource> source) {
  Current& c = State();
  std::lock_guard lock(c.mutex);
  if (!source) source = c.installed.front();
  c.installed.push_back(source);
  c.source = source.get();
}

const AssetSource& Assets() { return *State().source.load(); }

}  // namespace platform
