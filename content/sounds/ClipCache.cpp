#include "content/sounds/ClipCache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "platform/system/UserFolders.h"

namespace content::sounds {

namespace {

constexpr char kMagic[8] = {'L', 'S', 'C', 'L', 'I', 'P', '0', '1'};

// Copied to and from disk as raw bytes, so the order and width of the fields are the file format.
struct Header {
  char magic[8];
  uint64_t key;
  uint64_t count;     // float samples that follow
  uint64_t checksum;  // of their bytes
};

// Hashes the bytes, not the values, so 0.0 and -0.0 give different sums. An empty vector returns
// the starting constant.
uint64_t Checksum(const std::vector<float>& samples) {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a
  const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
  for (size_t i = 0; i < samples.size() * sizeof(float); ++i) {
    h ^= bytes[i];
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace

std::filesystem::path ClipCache::DefaultFolder() { return platform::UserFolders::Current().cache; }

std::filesystem::path ClipCache::FileFor(const std::string& name, uint64_t key) const {
  // Sixteen digits and the terminator; the zero padding keeps the width fixed, so key 255 ends in
  // 00ff.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return folder_ / (name + "-" + hex + ".clip");
}

int ClipCache::Prune(const std::set<std::string>& keep) const {
  if (folder_.empty()) return 0;
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    // name-<16 hex>.clip, as FileFor makes them
    const bool ours = file.size() > 22 && file.ends_with(".clip") &&
                      file[file.size() - 22] == '-' && entry.is_regular_file(ec);
    if (!ours || keep.count(file)) continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  if (removed > 0)
    engine::Log::Info("sound cache: removed {} clip file(s) no sound is made from any more",
                      removed);
  return removed;
}

std::optional<std::vector<float>> ClipCache::Load(const std::string& name, uint64_t key,
                                                  size_t samples) const {
  if (folder_.empty()) return std::nullopt;
  const std::filesystem::path path = FileFor(name, key);
  // A clip file is exactly its header and samples; anything else there is not one of ours.
  const size_t expected = sizeof(Header) + samples * sizeof(float);
  const engine::FileRead file = engine::ReadRegularFile(path.string(), expected);
  // A clip not stored yet is normal, so this path logs nothing.
  if (file.missing) return std::nullopt;
  // The size must be checked before the copies below, which read the header and `samples` floats
  // without further bounds checks.
  if (file.ok && file.bytes.size() == expected) {
    Header h{};
    std::memcpy(&h, file.bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key && h.count == samples) {
      std::vector<float> out(samples);
      std::memcpy(out.data(), file.bytes.data() + sizeof h, samples * sizeof(float));
      if (Checksum(out) == h.checksum) return out;
    }
  } else if (!file.ok) {
    engine::Log::Warn("sound cache: cannot read {} ({}); the clip is made again", path.string(),
                      file.error);
    return std::nullopt;
  }
  // Reached when the read worked but the size, a header field or the checksum disagreed.
  engine::Log::Warn("sound cache: {} is damaged; the clip is made again", path.string());
  return std::nullopt;
}

bool ClipCache::Store(const std::string& name, uint64_t key,
                      const std::vector<float>& samples) const {
  if (folder_.empty()) return false;
  std::error_code ec;
  // The error is not checked here: without the folder the stream below fails to open and reports
  // it.
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path path = FileFor(name, key);
  // Unique per process, so two games starting at once never write into one file.
  std::filesystem::path aside = path;
  aside += "." + std::to_string(::getpid()) + ".part";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.count = samples.size();
    h.checksum = Checksum(samples);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    // Pushes buffered bytes out first, so a full disk shows in the test below. The enclosing block
    // then closes the file before the rename.
    out.flush();
    if (!out) {
      engine::Log::Warn("sound cache: cannot write {}; clips are made at every start",
                        aside.string());
      std::filesystem::remove(aside, ec);
      return false;
    }
  }
  // Both names are in one folder, so the rename stays on one file system and replaces an older
  // file in a single step.
  std::filesystem::rename(aside, path, ec);
  if (ec) {
    engine::Log::Warn("sound cache: cannot store {}: {}", path.string(), ec.message());
    // Reuses `ec`, so the message has to be logged before this call.
    std::filesystem::remove(aside, ec);
    return false;
  }
  return true;
}

}  // namespace content::sounds
