#include "platform/localservices/HouseAdDelivery.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/profile/Profile.h"
#include "platform/localservices/FolderDataFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace services {

namespace {

// The profile keys and file names the garage reads: the delivery's side of the agreement.
constexpr int kIconSlots = 2;

struct Copy {
  std::optional<fs::path> from;  // none: remove the target
  std::string to;
};

struct Delivery {
  std::vector<Copy> files;
  std::vector<std::pair<std::string, std::string>> strings;
  std::vector<std::pair<std::string, int>> ints;
};

std::string Text(const json& entry, const char* name) {
  const auto it = entry.find(name);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The picture named by `entry`, checked: none when the entry has no picture.
bool Picture(const fs::path& folder, const json& entry, std::optional<fs::path>& out,
             std::string& problem) {
  const auto it = entry.find("picture");
  if (it == entry.end() || it->is_null()) return true;
  if (!it->is_string()) {
    problem = "\"picture\" must be a file name or null";
    return false;
  }
  const std::string name = it->get<std::string>();
  std::string why;
  if (!IsDataFileName(name, &why)) {
    problem = "picture \"" + name + "\": " + why;
    return false;
  }
  std::error_code ec;
  const fs::path path = folder / name;
  if (!fs::is_regular_file(path, ec)) {
    problem = "picture \"" + name + "\" is not a file in " + folder.string();
    return false;
  }
  if (fs::file_size(path, ec) > FolderDataFiles::kMaxFileBytes) {
    problem = "picture \"" + name + "\" is too large";
    return false;
  }
  out = path;
  return true;
}

bool Plan(const fs::path& folder, const json& doc, Delivery& d, std::string& problem) {
  if (!doc.is_object()) {
    problem = "the file must hold one JSON object";
    return false;
  }
  const json icons = doc.value("icons", json::array());
  const json offline = doc.value("offline", json::array());
  if (!icons.is_array() || !offline.is_array()) {
    problem = "\"icons\" and \"offline\" must be lists";
    return false;
  }
  if (icons.size() > kIconSlots) {
    problem = "at most two icons";
    return false;
  }
  for (size_t i = 0; i < icons.size(); ++i) {
    const json& e = icons[i];
    const std::string n = std::to_string(i);
    Copy copy{std::nullopt, "Icon" + n};
    if (!e.is_object() || !Picture(folder, e, copy.from, problem)) {
      if (problem.empty()) problem = "icon " + n + " must be an object";
      return false;
    }
    d.files.push_back(copy);
    d.strings.emplace_back("PackageName" + n, Text(e, "package"));
    d.strings.emplace_back("AppName_Icon_Ads" + n, Text(e, "name"));
    d.strings.emplace_back("Applink_icon" + n, Text(e, "link"));
  }
  if (!icons.empty()) d.strings.emplace_back("HaveAd_icon", "1");
  for (size_t i = 0; i < offline.size(); ++i) {
    const json& e = offline[i];
    const std::string n = std::to_string(i);
    Copy copy{std::nullopt, "texture" + n};
    if (!e.is_object() || !Picture(folder, e, copy.from, problem)) {
      if (problem.empty()) problem = "offline advert " + n + " must be an object";
      return false;
    }
    d.files.push_back(copy);
    d.strings.emplace_back("Applink" + n, Text(e, "link"));
  }
  int total = static_cast<int>(offline.size());
  if (const auto it = doc.find("totalcount"); it != doc.end()) {
    if (!it->is_number_integer()) {
      problem = "\"totalcount\" must be a whole number";
      return false;
    }
    total = it->get<int>();
  }
  if (!offline.empty() || doc.contains("totalcount")) d.ints.emplace_back("totalcount", total);
  return true;
}

bool CopyFiles(const std::vector<Copy>& files, const fs::path& data, std::string& problem) {
  std::error_code ec;
  fs::create_directories(data, ec);
  for (const Copy& c : files) {
    const fs::path target = data / c.to;
    if (!c.from) {
      fs::remove(target, ec);
      continue;
    }
    // Through a temporary name, so the game never reads half a picture.
    const fs::path partial = data / (c.to + ".part");
    if (!fs::copy_file(*c.from, partial, fs::copy_options::overwrite_existing, ec)) {
      problem = "could not copy " + c.from->string() + ": " + ec.message();
      return false;
    }
    fs::rename(partial, target, ec);
    if (ec) {
      problem = "could not place " + target.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

bool DeliverHouseAds(const std::string& folder, const std::string& dataFolder,
                     std::string* problem) {
  std::string why;
  auto fail = [&](const std::string& reason) {
    engine::Log::Warn("house adverts: {}: {}", folder, reason);
    if (problem) *problem = reason;
    return false;
  };
  const fs::path dir(folder);
  const engine::FileRead file =
      engine::ReadRegularFile((dir / kHouseAdsFile).string(), engine::kMaxTextFileBytes);
  if (!file.ok) return fail(std::string("no readable ") + kHouseAdsFile + " (" + file.error + ")");
  const json doc = json::parse(file.bytes, nullptr, false);
  if (doc.is_discarded()) return fail(std::string(kHouseAdsFile) + " is not valid JSON");
  Delivery d;
  if (!Plan(dir, doc, d, why)) return fail(why);
  if (!CopyFiles(d.files, dataFolder, why)) return fail(why);
  const bool written = engine::Profile::Transaction([&] {
    for (const auto& [key, value] : d.strings) engine::Profile::SetString(key, value);
    for (const auto& [key, value] : d.ints) engine::Profile::SetInt(key, value);
  });
  if (!written) return fail("the profile could not be written");
  engine::Log::Info("house adverts: delivered {} pictures and {} entries from {}", d.files.size(),
                    d.strings.size() + d.ints.size(), folder);
  return true;
}

}  // namespace services
