/*
 * Each frame's Update tries again until the wanted service is ready, then opens its screen once
 * and sets done_, after which every later Update returns at once.
 */
#include "content/scenes/ServiceScreenPreview.h"

#include "engine/core/Log.h"
#include "game/results/PlayGamesHandler.h"
#include "game/shell/AdController.h"

namespace content {

void ServiceScreenPreview::Update() {
  if (done_) return;
  if (screen == "advert") {
    game::AdController* ads = game::AdController::instance;
    if (!ads || !ads->IsRewardedLoaded()) return;
    engine::Log::Info("tester: opening the rewarded advert");
    ads->ShowRewardBasedVideo(0);
    done_ = true;
    return;
  }
  game::PlayGamesHandler* games = game::PlayGamesHandler::Instance;
  if (!games) return;
  if (!games->Authenticated()) {
    // Sign-in is requested once; later frames only poll Authenticated, so an unfinished sign-in is
    // not started again.
    if (!askedSignIn_) games->Authenticate();
    askedSignIn_ = true;
    return;
  }
  engine::Log::Info("tester: opening the {}", screen);
  if (screen == "leaderboards")
    games->ShowLeaderboardUI();
  else
    games->ShowAchievementsUI();
  done_ = true;
}

}  // namespace content
