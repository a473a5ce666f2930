// The moment of a purchase in the showroom: a flash of light over the bike, the coin counter
// running down from the old balance to the new one, and the purchase cue. What was bought is
// stored before any of it plays; the moment only shows it.
#include <cmath>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"

namespace game {

namespace {

constexpr float kCoinsRunSeconds = 0.6f;

void ShowCoins(engine::Text* t, long coins) {
  if (t) t->text = std::to_string(coins);
}

}  // namespace

void ShowCaseHandler::CelebratePurchase(int before, int after, bool cue) {
  PlayAnim(PurchaseFlash, "PurchaseFlash");
  if (cue) Sound(&SoundMAnager::PurchaseSound_play);
  if (coinsRun_) StopCoroutine(coinsRun_);
  coinsRun_ = StartCoroutine(RunCoinsDown(before, after));
}

engine::Routine ShowCaseHandler::RunCoinsDown(int from, int to) {
  // Fast at first, settling on the new balance: the eye catches the start and reads the end.
  for (float t = 0.0f; t < kCoinsRunSeconds; t += engine::Time::deltaTime) {
    const double k = t / kCoinsRunSeconds;
    ShowCoins(CoinText, std::lround(from + (static_cast<double>(to) - from) * k * (2.0 - k)));
    co_await engine::NextFrame{};
  }
  ShowCoins(CoinText, to);
  coinsRun_ = {};
}

}  // namespace game
