// House adverts: up to two icons promoting other apps on the start screen, and a full-screen
// offline advert. Their pictures and entries arrive on the device from outside the game, so each
// is checked as it is read: a picture that does not decode counts as missing, only web and store
// links are opened (an icon whose link cannot be opened is still shown, and its click refused),
// a count of adverts that is zero or less shows nothing, and a count past the pictures that can
// exist is looked through only as far as those.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/ProfileKeys.h"
#include "platform/services/DataFiles.h"
#include "platform/services/ImageDecoder.h"
#include "platform/services/InstalledApps.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/UrlRules.h"

namespace game {

namespace Log = engine::Log;
namespace keys = ProfileKeys;
using engine::Profile;

namespace {

constexpr int kIconAdverts = 2;
constexpr float kOpenLinkDelay = 0.254f;  // the button sound plays first

// True for a link the game may hand to the desktop; otherwise says why in the log.
bool OpenableLink(const std::string& link, const char* what) {
  std::string why;
  if (platform::IsOpenableUrl(link, &why)) return true;
  Log::Warn("house adverts: {} link \"{}\" is not opened: {}", what, link, why);
  return false;
}

}  // namespace

engine::SpritePtr ShowCaseHandler::LoadAdPicture(const std::string& name) const {
  platform::DataFiles& files = platform::ServiceHub::Get().dataFiles();
  if (!files.Exists(name)) return nullptr;
  const auto bytes = files.ReadAllBytes(name);
  if (!bytes) return nullptr;
  engine::TexturePtr texture = platform::DecodeImage(*bytes, name);
  if (!texture) {
    Log::Warn("house adverts: \"{}\" is not a picture; it counts as missing", name);
    return nullptr;
  }
  auto sprite = engine::Sprite::Create(name, texture);
  sprite->pivot = glm::vec2(0.0f);
  return sprite;
}

// ---------------------------------------------------------------------------------------------
// Icons

void ShowCaseHandler::ClearIconSlots() {
  if (!IconAdsPanel) return;
  engine::Transform* panel = IconAdsPanel->transform();
  for (int s = 0; s < panel->childCount(); ++s) {
    engine::Transform* slot = panel->GetChild(s);
    for (int c = 0; c < slot->childCount(); ++c)
      GameObject::Destroy(slot->GetChild(c)->gameObject());
    slot->gameObject()->SetActive(false);
  }
}

void ShowCaseHandler::AddIcon(int slot, const engine::SpritePtr& picture, const std::string& name,
                              const std::string& link) {
  engine::Transform* panel = IconAdsPanel ? IconAdsPanel->transform() : nullptr;
  if (!panel || !IconAdsTemplate || slot >= panel->childCount()) {
    Log::Warn("house adverts: no icon slot {} for \"{}\"", slot, name);
    return;
  }
  GameObject* holder = panel->GetChild(slot)->gameObject();
  holder->SetActive(true);
  GameObject* icon = engine::Instantiate(IconAdsTemplate, holder->transform());
  icon->SetActive(true);
  if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = picture;
  if (auto* label = icon->GetComponentInChildren<engine::Text>(true)) label->text = name;
  if (auto* rect = icon->GetComponent<engine::RectTransform>())
    rect->anchoredPosition = glm::vec2(0);
  icon->transform()->localScale = glm::vec3(1.0f);
  icon->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (auto* button = icon->GetComponent<engine::Button>()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, link] { OpenIconAds(link); });
  }
}

void ShowCaseHandler::ShowIconAds() {
  // Both slots are emptied first and the icons found fill them from the first, so an icon never
  // piles onto one left by an earlier call. The lists hold this call's adverts only: a resume
  // every few minutes must not keep every picture ever decoded.
  ClearIconSlots();
  Icon_ad_sprite.clear();
  Icon_ad_Link.clear();
  Icon_ad_Name.clear();
  int slot = 0;
  for (int i = 0; i < kIconAdverts; ++i) {
    engine::SpritePtr picture = LoadAdPicture("Icon" + std::to_string(i));
    if (!picture) continue;
    const std::string link = Profile::GetString(keys::ApplinkIcon(i), "");
    const std::string name = Profile::GetString(keys::AppNameIconAds(i), "");
    Icon_ad_sprite.push_back(picture);
    Icon_ad_Link.push_back(link);
    Icon_ad_Name.push_back(name);
    if (IsAppInstalled(Profile::GetString(keys::PackageName(i), ""))) continue;
    // The icon keeps its slot even when its link cannot be opened: the click is refused (and
    // logged) like every other link, rather than the next app moving up.
    AddIcon(slot++, picture, name, link);
  }
  if (IconAdsPanel) IconAdsPanel->SetActive(slot > 0);
}

bool ShowCaseHandler::IsAppInstalled(const std::string& bundleID) {
  const platform::AppQuery answer =
      platform::ServiceHub::Get().installedApps().IsInstalled(bundleID);
  if (!answer.failure.empty()) {
    Log::Warn("exception {}", answer.failure);
    return false;
  }
  return answer.installed;
}

void ShowCaseHandler::OpenIconAds(const std::string& str) {
  Sound(&SoundMAnager::BtnSoundPlay);
  StartCoroutine(OpenUrlAfter(str, kOpenLinkDelay));
}

engine::Routine ShowCaseHandler::OpenUrlAfter(std::string url, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (OpenableLink(url, "advert")) platform::ServiceHub::Get().urls().OpenURL(url);
}

// ---------------------------------------------------------------------------------------------
// Offline advert

void ShowCaseHandler::ShowOfflineAds() {
  const int stored = Profile::GetInt(keys::TotalCount, 0);
  if (stored <= 0) {
    Log::Info("house adverts: {} offline adverts, none to show", stored);
    return;
  }
  const int total = std::min(stored, platform::kMaxOfflineAdverts);
  if (total < stored)
    Log::Warn(
        "house adverts: {} offline adverts counted, but at most {} pictures can exist; "
        "looking through those",
        stored, total);
  // `z` goes on from where it stood: a count that shrank since it was set wraps it round.
  const int first = (z % total + total) % total;
  int index = first;
  engine::SpritePtr picture;
  for (int tried = 0; tried < total && !picture; ++tried) {
    picture = LoadAdPicture("texture" + std::to_string(index));
    if (!picture) index = (index + 1) % total;
  }
  if (!picture || !adImage) {
    Log::Info("house adverts: no offline advert picture among {}", total);
    return;
  }
  BackBtnEvent = "OfflineAd";
  BackButtonEvent = &ShowCaseHandler::ClickonCloseOfflineAds;
  currentindex = index;
  adImage->sprite = picture;
  adImage->gameObject()->SetActive(true);
  z = (first + 1) % total;
  Profile::SetInt(keys::AppId, z);
}

void ShowCaseHandler::ClickonDownloadButton() {
  const std::string link = Profile::GetString(keys::Applink(currentindex), keys::ApplinkDefault);
  if (OpenableLink(link, "offline advert")) platform::ServiceHub::Get().urls().OpenURL(link);
}

void ShowCaseHandler::ClickonCloseOfflineAds() {
  Sound(&SoundMAnager::BtnSoundPlay);
  BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
  if (BackBtnEvent == "OfflineAd") BackBtnEvent = "";
  if (adImage) adImage->gameObject()->SetActive(false);
}

}  // namespace game
