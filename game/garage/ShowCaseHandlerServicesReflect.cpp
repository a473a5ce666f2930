// The names of the garage services: the methods their buttons and the scenario runner call, the
// fields dumps and tests read, and the back-key actions they arm.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/ReflectHelpers.h"

namespace game {

void ShowCaseHandler::ReflectServices(engine::Reflector<ShowCaseHandler>& r) {
  using H = ShowCaseHandler;
  NameBackAction(&H::CloseStore, "CloseStore");
  NameBackAction(&H::CloseHudPanel, "CloseHudPanel");
  NameBackAction(&H::CloseRewardedVideoPanelToStore, "CloseRewardedVideoPanel(0)");
  NameBackAction(&H::CloseRewardedVideoPanelToPlayGames, "CloseRewardedVideoPanel(1)");
  NameBackAction(&H::ClickOn_PlayGames, "ClickOn_PlayGames");
  NameBackAction(&H::ClickonCloseOfflineAds, "ClickonCloseOfflineAds");

  auto ref = [&r](const char* name, auto H::*member) {
    r.Computed(name, [member](const H& g) -> engine::Value { return ObjectOf(g.*member); });
  };
  r.Field("rewardedPanel_Flag", &H::rewardedPanel_Flag)
      .Field("currentindex", &H::currentindex)
      .Field("z", &H::z)
      .Computed("Icon_ad_Link", [](const H& g) -> engine::Value {
        std::string text;
        for (const std::string& link : g.Icon_ad_Link) text += (text.empty() ? "" : " ") + link;
        return text;
      });
  ref("Store_Panel", &H::Store_Panel);
  ref("HUD_panel", &H::HUD_panel);
  ref("RewardedVideoAdsPanel", &H::RewardedVideoAdsPanel);
  ref("RewardedVideoAdsPanel_TOP_text", &H::RewardedVideoAdsPanel_TOP_text);
  ref("RewardeVideoAvailableText", &H::RewardeVideoAvailableText);
  ref("WatchRewardedAdsBtn", &H::WatchRewardedAdsBtn);
  ref("IconAdsPanel", &H::IconAdsPanel);
  ref("adImage", &H::adImage);
  ref("PlayGames_Panel", &H::PlayGames_Panel);
  ref("playGames_Sign_inOut_BTntext", &H::playGames_Sign_inOut_BTntext);
  ref("ShowLeaderBoardBtn", &H::ShowLeaderBoardBtn);
  ref("ShowAchivementBtn", &H::ShowAchivementBtn);

  r.Method("ClickOn_CoinBtn", &H::ClickOn_CoinBtn)
      .Method("OpenStore", &H::OpenStore)
      .Method("CloseStore", &H::CloseStore)
      .Method("DisableStorePanel", &H::DisableStorePanel)
      .Method("ClickOnGetCoin", &H::ClickOnGetCoin)
      .Method("WatchRewardedAds", &H::WatchRewardedAds)
      .Method("CloseRewardedVideoPanel", &H::CloseRewardedVideoPanel)
      .Method("CloseHudPanel", &H::CloseHudPanel)
      .Method("ShowIconAds", &H::ShowIconAds)
      .Method("OpenIconAds", &H::OpenIconAds)
      .Method("ShowOfflineAds", &H::ShowOfflineAds)
      .Method("ClickonDownloadButton", &H::ClickonDownloadButton)
      .Method("ClickonCloseOfflineAds", &H::ClickonCloseOfflineAds)
      .Method("ClickOn_PlayGames", &H::ClickOn_PlayGames)
      .Method("ClickOn_PlayGames_SignIN", &H::ClickOn_PlayGames_SignIN)
      .Method("ClickOn_LeaderBoard", &H::ClickOn_LeaderBoard)
      .Method("ClickOn_Achievement", &H::ClickOn_Achievement)
      .Method("ClickOnMoreBtn", &H::ClickOnMoreBtn)
      .Method("OnApplicationPause", &H::OnApplicationPause);
}

}  // namespace game
