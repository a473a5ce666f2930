#include "app/Replays.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ReadFile.h"
#include "engine/input/InputRecording.h"
#include "engine/profile/Profile.h"
#include "game/shared/RulesVersion.h"
#include "platform/system/AssetSource.h"

namespace app {

namespace {

// Profile values are named by this prefix, their type, a dot and their key, for example
// "profile.int.coins".
constexpr const char* kProfilePrefix = "profile.";

// Unsigned char keeps bytes from 128 up from being sign-extended in the XOR, and the
// multiplication wraps modulo 2^64. Passing an earlier result as h chains several texts into one
// hash.
uint64_t Fnv1a(uint64_t h, const std::string& text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// The whole text must be a number: "12" passes, "12x" and "" do not. out is overwritten even on
// failure.
bool ReadInt(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

}  // namespace

std::string RulesFingerprint() {
  const platform::AssetSource& assets = platform::Assets();
  uint64_t h = 1469598103934665603ULL;
  for (const std::string& name : assets.List("data")) {
    if (!name.ends_with(".json")) continue;
    const engine::FileRead file = assets.Read("data/" + name, engine::kMaxTextFileBytes);
    h = Fnv1a(Fnv1a(h, name), file.bytes);
  }
  return fmt::format("{}-{:016x}", game::kRulesVersion, h);
}

void DescribeRide(engine::InputRecording& r, const Options& o, const std::string& settingsText) {
  r.SetMeta("rules", RulesFingerprint());
  r.SetMeta("seed", std::to_string(engine::Random::CurrentSeed()));
  r.SetMeta("scene", std::to_string(o.scene.value_or(0)));
  r.SetMeta("mode", std::to_string(o.mode));
  r.SetMeta("city", std::to_string(o.city));
  r.SetMeta("bike", std::to_string(o.bike));
  // 0 none, 1 the perfect autopilot (as recordings always said), then the model riders.
  r.SetMeta("autopilot", std::to_string(o.autopilot ? 1 + static_cast<int>(o.skill) : 0));
  r.SetMeta("crashAfter", fmt::format("{:.9g}", o.crashAfter));
  r.SetMeta("width", std::to_string(o.width));
  r.SetMeta("height", std::to_string(o.height));
  r.SetMeta("settings", settingsText);
  for (const engine::Profile::Entry& e : engine::Profile::All()) {
    switch (e.type) {
      case engine::Profile::Type::Int:
        r.SetMeta(kProfilePrefix + std::string("int.") + e.key, std::to_string(e.intValue));
        break;
      case engine::Profile::Type::Float:
        r.SetMeta(kProfilePrefix + std::string("float.") + e.key,
                  fmt::format("{:.9g}", e.floatValue));
        break;
      case engine::Profile::Type::String:
        r.SetMeta(kProfilePrefix + std::string("string.") + e.key, e.stringValue);
        break;
    }
  }
}

bool TakeRideFrom(const engine::InputRecording& r, Options& o, std::string& settingsText,
                  std::string& problem) {
  const std::string rules = RulesFingerprint();
  if (r.Meta("rules") != rules) {
    problem = fmt::format(
        "it was recorded by a version of the game with other rules ({}); this one plays {}",
        r.Meta("rules").empty() ? "unknown" : r.Meta("rules"), rules);
    return false;
  }
  long long seed = 0, scene = 0, mode = 0, city = 0, bike = 0, autopilot = 0, w = 0, h = 0;
  if (!ReadInt(r.Meta("seed"), seed) || !ReadInt(r.Meta("scene"), scene) ||
      !ReadInt(r.Meta("mode"), mode) || !ReadInt(r.Meta("city"), city) ||
      !ReadInt(r.Meta("bike"), bike) || !ReadInt(r.Meta("autopilot"), autopilot) ||
      !ReadInt(r.Meta("width"), w) || !ReadInt(r.Meta("height"), h) || scene < 0) {
    problem = "damaged: the start of the ride (seed, scene, launch choices) is unreadable";
    return false;
  }
  o.seed = static_cast<uint64_t>(seed);
  o.scene = static_cast<int>(scene);
  o.mode = static_cast<int>(mode);
  o.city = static_cast<int>(city);
  o.bike = static_cast<int>(bike);
  o.autopilot = autopilot != 0;
  o.skill = autopilot >= 1 && autopilot <= 1 + static_cast<int>(game::RiderSkill::skilled)
                ? static_cast<game::RiderSkill>(autopilot - 1)
                : game::RiderSkill::perfect;
  o.crashAfter = std::strtod(r.Meta("crashAfter").c_str(), nullptr);
  o.width = static_cast<int>(std::clamp(w, 64LL, 16384LL));
  o.height = static_cast<int>(std::clamp(h, 64LL, 16384LL));
  settingsText = r.Meta("settings");
  return true;
}

void UseRecordedProfile(const engine::InputRecording& r) {
  engine::Profile::Close();  // from here on an in-memory profile
  const std::string prefix = kProfilePrefix;
  for (const auto& [name, value] : r.meta()) {
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    // The first dot ends the type, so a key may hold dots itself: "int.a.b" gives type "int" and
    // key "a.b".
    const size_t dot = rest.find('.');
    if (dot == std::string::npos) continue;
    const std::string type = rest.substr(0, dot), key = rest.substr(dot + 1);
    if (type == "int")
      engine::Profile::SetInt(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
    else if (type == "float")
      engine::Profile::SetFloat(key, std::strtof(value.c_str(), nullptr));
    else if (type == "string")
      engine::Profile::SetString(key, value);
  }
}

}  // namespace app
