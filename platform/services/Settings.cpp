#include "platform/services/Settings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"

namespace platform {

namespace {

using nlohmann::json;

Settings& CurrentStore() {
  static Settings settings;
  return settings;
}

// Reads the members of one JSON object, each into its setting, and reports whatever is left over
// or of the wrong kind. `where` is the object's path for log lines ("adverts").
class ObjectReader {
 public:
  ObjectReader(const json& object, std::string origin, std::string where)
      : object_(object), origin_(std::move(origin)), where_(std::move(where)) {}

  ~ObjectReader() {
    for (const auto& [name, value] : object_.items())
      if (!known_.count(name))
        engine::Log::Warn("settings {}: unknown setting \"{}\" ignored", origin_, Path(name));
  }

  void Text(const char* name, std::string& out) {
    if (const json* v = Find(name, "a string", &json::is_string)) out = v->get<std::string>();
  }
  void Flag(const char* name, bool& out) {
    if (const json* v = Find(name, "true or false", &json::is_boolean)) out = v->get<bool>();
  }
  // A number of seconds or an amount: finite and not negative.
  template <class T>
  void Amount(const char* name, T& out) {
    const json* v = Find(name, "a number", &json::is_number);
    if (!v) return;
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < 0.0) {
      engine::Log::Warn("settings {}: \"{}\" must not be negative; keeping {}", origin_, Path(name),
                        out);
      return;
    }
    out = static_cast<T>(d);
  }
  // A nested object, handed to `read`.
  template <class F>
  void Object(const char* name, F read) {
    if (const json* v = Find(name, "an object", &json::is_object)) {
      ObjectReader inner(*v, origin_, Path(name));
      read(inner);
    }
  }
  // An object whose every member is a string.
  void TextMap(const char* name, std::map<std::string, std::string>& out) {
    const json* v = Find(name, "an object", &json::is_object);
    if (!v) return;
    for (const auto& [key, value] : v->items()) {
      if (value.is_string())
        out[key] = value.get<std::string>();
      else
        engine::Log::Warn("settings {}: \"{}.{}\" must be a string; ignored", origin_, Path(name),
                          key);
    }
  }

 private:
  const json* Find(const char* name, const char* kind, bool (json::*test)() const noexcept) {
    known_.insert(name);
    auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    if (!((*it).*test)()) {
      engine::Log::Warn("settings {}: \"{}\" must be {}; keeping the default", origin_, Path(name),
                        kind);
      return nullptr;
    }
    return &*it;
  }
  std::string Path(const std::string& name) const {
    return where_.empty() ? name : where_ + "." + name;
  }

  const json& object_;
  std::string origin_;
  std::string where_;
  std::set<std::string> known_;
};

void ReadAdverts(ObjectReader& r, AdvertSettings& a) {
  r.Text("applicationId", a.applicationId);
  r.Text("rewardedUnitId", a.rewardedUnitId);
  r.Amount("loadDelaySeconds", a.loadDelaySeconds);
  r.Flag("loadFails", a.loadFails);
  r.Text("failureMessage", a.failureMessage);
  r.Amount("videoSeconds", a.videoSeconds);
  r.Amount("rewardAmount", a.rewardAmount);
  r.Text("rewardType", a.rewardType);
}

void ReadGameServices(ObjectReader& r, GameServicesSettings& g) {
  r.Flag("signInFails", g.signInFails);
  r.Amount("signInDelaySeconds", g.signInDelaySeconds);
  r.Text("playerName", g.playerName);
  r.TextMap("ids", g.ids);
}

void ReadTester(ObjectReader& r, TesterSettings& t, const std::string& origin) {
  r.Text("openScreen", t.openScreen);
  if (!t.openScreen.empty() && t.openScreen != "advert" && t.openScreen != "leaderboards" &&
      t.openScreen != "achievements") {
    engine::Log::Warn(
        "settings {}: \"tester.openScreen\" is \"{}\", not advert, leaderboards or achievements; "
        "ignored",
        origin, t.openScreen);
    t.openScreen.clear();
  }
}

}  // namespace

const Settings& Settings::Current() { return CurrentStore(); }

void Settings::SetCurrent(const Settings& settings) { CurrentStore() = settings; }

namespace {

// False when the text as a whole could not be used (then `s` keeps every default).
bool ParseInto(const std::string& text, const std::string& origin, Settings& s) {
  json root;
  try {
    root = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // The parser's message says where it broke (line and column).
    engine::Log::Error("settings {}: cannot be read ({}); using the default settings", origin,
                       e.what());
    return false;
  }
  if (!root.is_object()) {
    engine::Log::Error("settings {}: expected a JSON object at the top; using the default settings",
                       origin);
    return false;
  }
  ObjectReader r(root, origin, "");
  r.Object("adverts", [&s](ObjectReader& inner) { ReadAdverts(inner, s.adverts); });
  r.Object("gameServices", [&s](ObjectReader& inner) { ReadGameServices(inner, s.gameServices); });
  r.Text("connectivityCheckUrl", s.connectivityCheckUrl);
  r.Text("storePageUrl", s.storePageUrl);
  r.Text("developerPageUrl", s.developerPageUrl);
  r.Object("tester", [&s, &origin](ObjectReader& inner) { ReadTester(inner, s.tester, origin); });
  return true;
}

}  // namespace

Settings Settings::Parse(const std::string& text, const std::string& origin) {
  Settings s;
  ParseInto(text, origin, s);
  return s;
}

Settings Settings::Load(const std::string& path, bool mustExist) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    if (mustExist)
      engine::Log::Warn("settings: no file at \"{}\"; using the default settings", path);
    else
      engine::Log::Info("settings: no file at \"{}\"; using the default settings", path);
    return Settings{};
  }
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxTextFileBytes);
  if (!file.ok) {
    engine::Log::Error("settings: cannot read \"{}\" ({}); using the default settings", path,
                       file.error);
    return Settings{};
  }
  Settings s;
  if (ParseInto(file.bytes, "\"" + path + "\"", s))
    engine::Log::Info("settings: read \"{}\"", path);
  return s;
}

std::string Settings::DefaultPath() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Relative XDG folders are to be ignored.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "lanesplit" / "settings.json").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return (fs::path(home) / ".config" / "lanesplit" / "settings.json").string();
  return "";
}

}  // namespace platform
