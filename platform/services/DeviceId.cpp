#include "platform/services/DeviceId.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Time.h"

namespace platform {

namespace {

// From the operating system's entropy, never from the game's seeded random source: drawing from
// that would change every ride that follows.
std::string MakeId() {
  std::random_device entropy;
  std::ostringstream out;
  out << std::hex;
  for (int i = 0; i < 4; ++i) {
    const uint32_t word = entropy();
    for (int shift = 28; shift >= 0; shift -= 4) out << ((word >> shift) & 0xF);
  }
  return out.str();
}

// The id on the file's first line; empty when there is none.
std::string IdIn(const std::string& text) {
  std::string id = text.substr(0, text.find('\n'));
  while (!id.empty() && (id.back() == '\r' || id.back() == ' ')) id.pop_back();
  return id;
}

}  // namespace

std::string DeviceId::NewRandomId() { return MakeId(); }

bool DeviceId::IsWellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string DeviceId::ForFolder(const std::string& folder) {
  if (folder.empty()) {
    engine::Log::Debug("device id: no data folder; using an id for this run only");
    return MakeId();
  }
  const std::filesystem::path file = std::filesystem::path(folder) / kFileName;
  // An id file is a line of text; anything larger is not one.
  const engine::FileRead read = engine::ReadRegularFile(file.string(), 4096);
  if (read.ok) {
    std::string id = IdIn(read.bytes);
    if (IsWellFormed(id)) return id;
    engine::Log::Warn("device id: \"{}\" does not hold an id; making a new one", file.string());
  } else if (!read.missing) {
    // Something else sits there (a folder, a FIFO that would block): leave it alone.
    engine::Log::Warn("device id: cannot read \"{}\" ({}); using an id for this run only",
                      file.string(), read.error);
    return MakeId();
  }
  std::error_code ec;
  std::string id = MakeId();
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(file, std::ios::trunc);
  out << id << "\n";
  out.flush();
  if (!out)
    engine::Log::Warn("device id: cannot write \"{}\"; the id lasts this run only", file.string());
  return id;
}

std::string DeviceId::Get() {
  static std::string cachedFolder;
  static std::string cachedId;
  const std::string folder = engine::Application::dataPath ? *engine::Application::dataPath : "";
  if (cachedId.empty() || folder != cachedFolder) {
    cachedId = ForFolder(folder);
    cachedFolder = folder;
  }
  return cachedId;
}

}  // namespace platform
