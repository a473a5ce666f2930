#pragma once
// Where the game's shipped content comes from: the designer data (data/*.json) and the fonts
// (fonts/*). Every read of content goes through the one source installed here, by relative path
// ("data/ride.json"), so the game never carries a folder of its own: a desktop install keeps the
// content beside the executable, a development build reads the source tree, a phone reads the
// files packed into its app. Whoever starts the game installs the source before anything loads.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ReadFile.h"

namespace platform {

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The whole file at `path` (relative, '/'-separated), with the rules of
  // engine::ReadRegularFile: only a regular file of at most maxBytes.
  virtual engine::FileRead Read(const std::string& path, std::size_t maxBytes) const = 0;
  // The names of the files directly in `folder` ("data"), sorted; none when there is no such
  // folder.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // How a person finds the file at `path`, for log lines ("/usr/share/lanesplit/data/ride.json").
  virtual std::string Describe(const std::string& path) const = 0;
};

// An asset path the sources accept: relative, with no empty, "." or ".." part, so nothing read
// through a source can reach outside it.
bool IsAssetPath(const std::string& path);

// Installs the game's source; a null pointer puts back the empty source.
void SetAssets(std::shared_ptr<const AssetSource> source);
// The installed source. Before one is installed it is an empty one, which answers every read
// with "no asset source" (each such read is logged by its caller, and the game keeps its
// built-in values).
const AssetSource& Assets();

}  // namespace platform
