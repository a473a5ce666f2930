#include "TestContent.h"

#include <memory>

#include "platform/system/AssetSource.h"
#include "platform/system/FolderAssetSource.h"

namespace testcontent {

void UseSourceContent() {
  platform::SetAssets(
      std::make_shared<platform::FolderAssetSource>(LANESPLIT_SOURCE_DIR "/content"));
}

namespace {

const bool installed = (UseSourceContent(), true);

}  // namespace

}  // namespace testcontent
