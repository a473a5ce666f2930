#pragma once
// Rendered clips kept on disk between runs, so a player with a sound card does not wait for the
// long engine run-up to be synthesised at every start. One file per clip in the platform's cache
// folder (platform::UserFolders), named after the clip and a key that hashes
// everything the samples are made from; a file that does not read back whole and with the right
// key and checksum is made again. The cache is only ever a shortcut: when it cannot be read or
// written the clip is simply rendered.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace content::sounds {

class ClipCache {
 public:
  // Files live under `folder`; an empty folder turns the cache off.
  explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The platform's cache folder; empty (no cache) when it cannot tell one.
  static std::filesystem::path DefaultFolder();

  // The samples stored for `name` under `key`, if a sound file of exactly `samples` values is
  // there and intact.
  std::optional<std::vector<float>> Load(const std::string& name, uint64_t key,
                                         size_t samples) const;
  // Stores them (written aside and renamed into place, so a reader never sees half a file).
  // False when the folder or file cannot be written.
  bool Store(const std::string& name, uint64_t key, const std::vector<float>& samples) const;

  std::filesystem::path FileFor(const std::string& name, uint64_t key) const;

  // Removes every clip file in the folder that is not one of `keep` (file names): clips of
  // recipes that changed or went away would otherwise stay on the disk for ever. Only files
  // named as this cache names them are touched. The number removed.
  int Prune(const std::set<std::string>& keep) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace content::sounds
