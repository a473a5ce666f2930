// The names of the garage services: the methods their buttons and the scenario runner call, the
// fields dumps and tests read, and the back-key actions they arm.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowCaseHandler.h"

namespace game {

// Called by Reflect with the reflector already holding the garage's own names. It first gives text
// names to the back-key actions, which do not go through r, and then registers fields and methods
// on r.
void ShowCaseHandler::ReflectServices(engine::Reflector<ShowCaseHandler>& r) {
  using H = ShowCaseHandler;
  NameBackAction(&H::CloseStore, "CloseStore");
  NameBackAction(&H::CloseHudPanel, "CloseHudPanel");
  // A back-key action is stored as a method without arguments, so CloseRewardedVideoPanel, which
  // takes one, needs a wrapper for each value. The text shows the call that the wrapper stands
  // for, which keeps the two apart.
  NameBackAction(&H::CloseRewardedVideoPanelToStore, "CloseRewardedVideoPanel(0)");
  NameBackAction(&H::CloseRewardedVideoPanelToPlayGames, "CloseRewardedVideoPanel(1)");
  NameBackAction(&H::ClickOn_PlayGames, "ClickOn_PlayGames");
  NameBackAction(&H::ClickonCloseOfflineAds, "ClickonCloseOfflineAds");

  r.Field("rewardedPanel_Flag", &H::rewardedPanel_Flag)
      .Field("currentindex", &H::currentindex)
      .Field("z", &H::z)
      .Computed("Icon_ad_Link",
                [](const H& g) -> engine::Value {
                  std::string text;
                  // Joins the links with single spaces, in list order: links a and b read "a b",
                  // and an empty list gives empty text.
                  for (const std::string& link : g.Icon_ad_Link)
                    text += (text.empty() ? "" : " ") + link;
                  return text;
                })
      .Field("Store_Panel", &H::Store_Panel)
      .Field("Store_Panel_Back", &H::Store_Panel_Back)
      .Field("HUD_panel", &H::HUD_panel)
      .Field("RewardedVideoAdsPanel", &H::RewardedVideoAdsPanel)
      .Field("BackRewardedVideoAdsPAnel", &H::BackRewardedVideoAdsPAnel)
      .Field("RewardedVideoAdsPanel_TOP_text", &H::RewardedVideoAdsPanel_TOP_text)
      .Field("RewardeVideoAvailableText", &H::RewardeVideoAvailableText)
      .Field("WatchRewardedAdsBtn", &H::WatchRewardedAdsBtn)
      .Field("IconAdsPanel", &H::IconAdsPanel)
      .Field("IconAdsTemplate", &H::IconAdsTemplate)
      .Field("adImage", &H::adImage)
      .Field("PlayGames_Panel", &H::PlayGames_Panel)
      .Field("playGames_Sign_inOut_BTntext", &H::playGames_Sign_inOut_BTntext)
      .Field("ShowLeaderBoardBtn", &H::ShowLeaderBoardBtn)
      .Field("ShowAchivementBtn", &H::ShowAchivementBtn);

  // CloseStore, CloseHudPanel, ClickOn_PlayGames and ClickonCloseOfflineAds are named twice, here
  // for calls by name and above as back actions, so a rename has to change both places.
  // CloseRewardedVideoPanel is registered directly, with its argument, and its two wrappers are
  // not.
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
