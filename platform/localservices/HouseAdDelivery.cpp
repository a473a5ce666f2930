#include "platform/localservices/HouseAdDelivery.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/data/DataReader.h"
#include "engine/profile/Profile.h"
#include "platform/localservices/FolderDataFiles.h"
#include "platform/services/DataFiles.h"

namespace fs = std::filesystem;
using engine::DataReader;

namespace platform {

namespace {

// The profile keys and file names the garage reads: the delivery's side of the agreement.
constexpr size_t kIconSlots = 2;

struct Copy {
  std::optional<fs::path> from;  // none: remove the target
  std::string to;
};

struct Delivery {
  std::vector<Copy> files;
  std::vector<std::pair<std::string, std::string>> strings;
  std::vector<std::pair<std::string, int>> ints;
};

// One advert as the file gives it; an offline advert has no package or name.
struct Entry {
  std::optional<fs::path> picture;
  std::string package, name, link;
};

// True when `path`, with every link in it followed, still lies inside `folder`: a picture in a
// subfolder that is itself a link would otherwise reach out of the delivery.
bool InsideFolder(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec) return false;
  const fs::path real = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path parent = real.parent_path();
  const auto [end, _] = std::mismatch(root.begin(), root.end(), parent.begin(), parent.end());
  return end == root.end();
}

// The picture `entry` names, checked: none when the entry names none (or null).
std::optional<fs::path> Picture(const fs::path& folder, const DataReader& entry) {
  std::optional<std::string> name;
  entry.Read("picture", name);
  if (!name) return std::nullopt;
  std::string why;
  std::error_code ec;
  const fs::path path = folder / *name;
  if (!IsDataFileName(*name, &why))
    entry.Warn("picture", fmt::format("{:?} refused: {}", *name, why));
  else if (fs::is_symlink(fs::symlink_status(path, ec)) || !InsideFolder(folder, path))
    // A link could bring any file the game can read into the data folder.
    entry.Warn("picture", fmt::format("{:?} is a symbolic link (or lies behind one); only regular "
                                      "files are delivered",
                                      *name));
  else if (!fs::is_regular_file(fs::symlink_status(path, ec)))
    entry.Warn("picture", fmt::format("{:?} is not a file in {}", *name, folder.string()));
  else if (fs::file_size(path, ec) > FolderDataFiles::kMaxFileBytes)
    entry.Warn("picture", fmt::format("{:?} is too large", *name));
  else
    return path;
  return std::nullopt;
}

std::vector<Entry> Entries(const fs::path& folder, const DataReader& r, const char* key,
                           bool named) {
  std::vector<Entry> entries;
  r.ReadEach(
      key, entries,
      [&](const DataReader& e, Entry& entry) {
        entry.picture = Picture(folder, e);
        e.Read("link", entry.link);
        if (!named) return;
        e.Read("package", entry.package);
        e.Read("name", entry.name);
      },
      engine::EmptyList::IsNone);
  return entries;
}

// What the file asks for; every problem with it is among r.Problems().
Delivery Plan(const fs::path& folder, const DataReader& r) {
  const std::vector<Entry> icons = Entries(folder, r, "icons", true);
  const std::vector<Entry> offline = Entries(folder, r, "offline", false);
  if (icons.size() > kIconSlots) r.Warn("icons", "holds at most two");
  Delivery d;
  for (size_t i = 0; i < icons.size(); ++i) {
    const std::string n = std::to_string(i);
    d.files.push_back({icons[i].picture, "Icon" + n});
    d.strings.emplace_back("PackageName" + n, icons[i].package);
    d.strings.emplace_back("AppName_Icon_Ads" + n, icons[i].name);
    d.strings.emplace_back("Applink_icon" + n, icons[i].link);
  }
  if (!icons.empty()) d.strings.emplace_back("HaveAd_icon", "1");
  for (size_t i = 0; i < offline.size(); ++i) {
    const std::string n = std::to_string(i);
    d.files.push_back({offline[i].picture, "texture" + n});
    d.strings.emplace_back("Applink" + n, offline[i].link);
  }
  if (offline.size() > static_cast<size_t>(kMaxOfflineAdverts))
    r.Warn("offline", fmt::format("holds {} pictures; at most {} are delivered", offline.size(),
                                  kMaxOfflineAdverts));
  // A count past the pictures delivered would send the garage looking for files that are not
  // there (and a huge one would keep it looking for hours).
  int total = static_cast<int>(offline.size());
  const bool counted = r.Read("totalcount", total);
  if (counted && (total < 0 || total > static_cast<int>(offline.size())))
    r.Warn("totalcount",
           fmt::format("is {} but the delivery holds {} offline pictures", total, offline.size()));
  if (counted || !offline.empty()) d.ints.emplace_back("totalcount", total);
  return d;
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
  auto refuse = [&](const std::string& reason) {
    if (problem) *problem = reason;
    return false;
  };
  auto fail = [&](const std::string& reason) {
    engine::Log::Warn("house adverts: {}: {}", folder, reason);
    return refuse(reason);
  };
  const fs::path dir(folder);
  const engine::FileRead file =
      engine::ReadRegularFile((dir / kHouseAdsFile).string(), engine::kMaxTextFileBytes);
  if (!file.ok) return fail(std::string("no readable ") + kHouseAdsFile + " (" + file.error + ")");
  const DataReader r =
      DataReader::FromText(file.bytes, "house adverts " + (dir / kHouseAdsFile).string());
  const Delivery d = Plan(dir, r);
  // Half a delivery would leave the garage showing adverts that do not go together. The reader
  // has logged each problem already.
  if (!r.Problems().empty()) {
    engine::Log::Warn("house adverts: {}: nothing delivered ({} problems in {})", folder,
                      r.Problems().size(), kHouseAdsFile);
    return refuse(kHouseAdsFile + (": " + r.Problems().front()));
  }
  r.Finish();  // a key nobody reads is only named: the rest of the delivery is good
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

}  // namespace platform
