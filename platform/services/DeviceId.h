#pragma once
// The identifier the advert start-up registers as this device's. A desktop has nothing suitable to
// read (and a hardware serial or the user's name must never leave the machine), so each
// installation makes up a random one the first time and keeps it in the data folder.
#include <string>

namespace platform {

class DeviceId {
 public:
  static constexpr const char* kFileName = "device-id";

  // 32 lowercase hex digits. Read from <data folder>/device-id, or created there when missing or
  // damaged. Without a data folder (engine::Application::dataPath unset) the id lasts this run
  // only. Cached after the first call for the same folder.
  static std::string Get();

  // The same for an explicit folder, without the cache.
  static std::string ForFolder(const std::string& folder);

  static bool IsWellFormed(const std::string& id);

  // A fresh random id of the same form, from the operating system's entropy.
  static std::string NewRandomId();
};

}  // namespace platform
