// Spending coins: statistic steps, bikes, environments, glove sets and paint, and the shortfall
// dialog that answers a level or coin shortfall. Level and balance are read afresh from the
// profile at every check; what a purchase changes is stored together with the coins it cost.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/profile/Profile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/GarageProfile.h"
#include "game/garage/PaintString.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/garage/ShowCaseHandlerStat.h"
#include "game/results/GPGSIds.h"
#include "game/results/PlayGamesHandler.h"
#include "game/shared/Amounts.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace keys = ProfileKeys;
namespace Log = engine::Log;
using engine::Profile;

namespace {

// Coins for one paint job, the same for each bike and colour.
constexpr int kPaintPrice = 250;

// Read from the profile at each call, so a caller that needs the new total must compute it before
// storing.
int Balance() { return Profile::GetInt(keys::Coin, 0); }
float Level() { return Profile::GetFloat(keys::Level, keys::LevelDefault); }

// A shown statistic as a whole number, held within the int range.
int WholeStat(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp<double>(std::trunc(value), INT_MIN, INT_MAX));
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace

// Checks level before coins, so a player short of both sees only the level dialog. Meeting either
// limit exactly is enough: a price of 300 passes with a balance of 300. On false the dialog is
// already open and the caller just returns.
bool ShowCaseHandler::CanBuy(int level, int price) {
  if (Level() < static_cast<float>(level)) {
    OpenNotEnoughLevelPanel(level);
    return false;
  }
  if (Balance() < price) {
    OpenNotEnoughCoinPanel();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Statistic steps

void ShowCaseHandler::Upgrade(const Stat& stat) {
  Sound(&SoundMAnager::BtnSoundPlay);
  BikeDetails* b = ShownBike();
  if (!b || stat.Done(*b)) return;
  const auto n = static_cast<size_t>(b->*stat.count);
  if (!CanBuy((b->*stat.levels)[n], (b->*stat.coins)[n])) return;
  Sound(&SoundMAnager::BikeCustomizeSound_play);
  const int balance = Balance() - (b->*stat.coins)[n];
  // The sum is made in whole numbers from the stored value: the float the showroom shows cannot
  // hold every int (2147483645 reads back as 2147483648, past the int range).
  const int stored = Profile::GetInt(stat.valueKey(b->Bike_id), WholeStat(b->*stat.upgraded));
  const int value = Amounts::Add(stored, (b->*stat.steps)[n]);
  if (!StoreTogether({{keys::Coin, balance},
                      {stat.valueKey(b->Bike_id), value},
                      {stat.countKey(b->Bike_id), static_cast<int>(n) + 1}}))
    return;
  b->*stat.upgraded = static_cast<float>(value);
  b->*stat.count = static_cast<int>(n) + 1;
  CelebratePurchase(balance + (b->*stat.coins)[n], balance, false);  // the wrench is its sound
  Log::Info("garage: {} of bike {} raised to {} (step {}), {} coins left", stat.name, b->Bike_id,
            value, n + 1, balance);
  RefreshStat(stat, bikeIndex);
}

// These four differ only in the Stat they pass to Upgrade.
void ShowCaseHandler::MaxSpeedUpgrade() { Upgrade(MaxSpeedStat()); }
void ShowCaseHandler::AccelarationUpgrade() { Upgrade(AccelarationStat()); }
void ShowCaseHandler::HandlingSpeedUpgrade() { Upgrade(HandlingStat()); }
void ShowCaseHandler::BrakingUpgrade() { Upgrade(BrakingStat()); }

// ---------------------------------------------------------------------------------------------
// Bikes and environments

void ShowCaseHandler::ClickOnBikeBuy() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  BikeDetails* b = ShownBike();
  if (!b || b->Lock != 0) return;  // owned already: nothing to pay for
  if (!CanBuy(b->Require_Level, b->Require_Coin)) return;
  const int balance = Balance() - b->Require_Coin;
  const int bought = Profile::GetInt(keys::TotalBikeBuy, keys::TotalBikeBuyDefault);
  if (!StoreTogether({{keys::BikeLock(bikeIndex), 1},
                      {keys::Coin, balance},
                      {keys::TotalBikeBuy, Amounts::Add(bought, 1)}}))
    return;
  b->Lock = 1;
  CelebratePurchase(balance + b->Require_Coin, balance);
  ShowOwnedBikeButtons();
  Log::Info("garage: bike {} bought, {} coins left", bikeIndex, balance);

  const std::string* achievement = bought == 2   ? &GPGSIds::achievement_ape_hanger
                                   : bought == 3 ? &GPGSIds::achievement_speed_bikes
                                   : bought == 4 ? &GPGSIds::achievement_air_bikes
                                                 : nullptr;
  if (!achievement) return;
  Log::Info("garage: bike number {} bought unlocks {}", bought, *achievement);
  if (PlayGamesHandler::Instance) PlayGamesHandler::Instance->UnlockAchievement(*achievement);
}

// Runs from the play button while ArmPlayButton has it in its buy state, and acts on the
// environment outlined by CitySlection.
void ShowCaseHandler::ClickOnCityBuy() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (CitySlectionIndex < 0 || CitySlectionIndex >= static_cast<int>(AllCity.size())) return;
  CitSelectionDetails& city = AllCity[static_cast<size_t>(CitySlectionIndex)];
  if (city.Lock != 0) return;
  if (!CanBuy(city.RequireLevel, city.RequireCoin)) return;
  const int balance = Balance() - city.RequireCoin;
  if (!StoreTogether({{keys::City(CitySlectionIndex), 1}, {keys::Coin, balance}})) return;
  city.Lock = 1;
  SetText(CoinText, std::to_string(balance));
  // Switches the same button back to play, so the next press starts the ride instead of trying to
  // buy again.
  ArmPlayButton(true);
  Show(city.LockObj, false);
  Show(city.RequireLevelObj, false);
  Log::Info("garage: environment {} bought, {} coins left", CitySlectionIndex, balance);
}

// ---------------------------------------------------------------------------------------------
// Gloves

void ShowCaseHandler::SetGloves(int obj) {
  for (size_t i = 0; i < AllGloves.size(); ++i) {
    Gloves& g = AllGloves[i];
    g.buyFlag = false;
    if (i >= 1) {
      g.LockOrUnLock = Profile::GetInt(keys::GlovesUnlock(static_cast<int>(i)), g.LockOrUnLock);
      if (g.LockOrUnLock == 1) {
        Show(g.Lock, false);
        SetText(g.CoinText, "DONE");
        if (g.BuyText) g.BuyText->gameObject()->SetActive(false);
      } else {
        Show(g.Lock, true);
        SetText(g.CoinText, std::to_string(g.RequireCoin));
      }
    }
    Show(g.OutLine, static_cast<int>(i) == obj);
  }
  ShowWornTag();
}

void ShowCaseHandler::ShowWornTag() {
  const int worn = StoredGloves();
  for (size_t i = 0; i < AllGloves.size(); ++i)
    Show(AllGloves[i].WornTag, static_cast<int>(i) == worn);
}

void ShowCaseHandler::GlovesSelection(int OBJ) {
  if (!backBtn_flag || OBJ == SelectedGlovesIndex) return;
  if (OBJ < 0 || OBJ >= static_cast<int>(AllGloves.size())) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (SelectedGlovesIndex >= 0 && SelectedGlovesIndex < static_cast<int>(AllGloves.size())) {
    Gloves& previous = AllGloves[static_cast<size_t>(SelectedGlovesIndex)];
    Show(previous.OutLine, false);
    if (previous.buyFlag) {
      previous.buyFlag = false;
      PlayAnim(previous.BuyBtn, "GlovesBuyBtnDisable");
    }
  }
  SelectedGlovesIndex = OBJ;
  Gloves& g = AllGloves[static_cast<size_t>(OBJ)];
  Show(g.OutLine, true);
  if (g.LockOrUnLock != 0) {
    Profile::SetInt(keys::GlovesIndex, OBJ);
    ShowWornTag();
    return;
  }
  g.buyFlag = true;
  PlayAnim(g.BuyBtn, "GlovesBuyBtnEnable");
}

void ShowCaseHandler::CLickOn_Buy_Gloves(int OBJ) {
  if (OBJ < 0 || OBJ >= static_cast<int>(AllGloves.size())) return;
  Gloves& g = AllGloves[static_cast<size_t>(OBJ)];
  // The buy button stays tappable while it slides out: a set owned already is not paid again.
  if (g.LockOrUnLock != 0) return;
  if (Balance() < g.RequireCoin) {
    OpenNotEnoughCoinPanel();
    return;
  }
  const int balance = Balance() - g.RequireCoin;
  if (!StoreTogether(
          {{keys::GlovesUnlock(OBJ), 1}, {keys::Coin, balance}, {keys::GlovesIndex, OBJ}}))
    return;
  g.LockOrUnLock = 1;
  CelebratePurchase(balance + g.RequireCoin, balance);
  SetText(g.CoinText, "DONE");
  if (g.BuyText) g.BuyText->gameObject()->SetActive(false);
  Show(g.Lock, false);
  ShowWornTag();
  g.buyFlag = false;
  PlayAnim(g.BuyBtn, "GlovesBuyBtnDisable");
  Log::Info("garage: glove set {} bought and worn, {} coins left", OBJ, balance);
}

// ---------------------------------------------------------------------------------------------
// Paint

void ShowCaseHandler::ClickOnPurcase_Color() {
  // Opens the yes/no question. The answer flag must be cleared here, or both buttons would stay
  // dead after the first answer. The back key is armed as No.
  if (!backBtn_flag) return;
  paintAnswered_ = false;
  BackButtonEvent = &ShowCaseHandler::CLickOnColorPurchase_No;
  PlayAnim(PurchaseColor_Panel_Back, "BackImageFadeEnable");
  PlayAnim(PurchaseColor_Panel, "PopUpEnableAnim");
}

// Yes and No answer once per opening: the dialog's buttons stay live while it animates out, and
// a second tap must not pay again.
void ShowCaseHandler::CLickOnColorPurchase_Yes() {
  if (paintAnswered_) return;
  paintAnswered_ = true;
  Sound(&SoundMAnager::BtnSoundPlay);
  PlayAnim(PurchaseColor_Panel_Back, "BackImageFadeDisable");
  PlayAnim(PurchaseColor_Panel, "PopUpDisableAnim");
  if (Balance() < kPaintPrice) {
    OpenNotEnoughCoinPanel();
    return;
  }
  Sound(&SoundMAnager::BikeCustomizeSound_play);
  BackButtonEvent = &ShowCaseHandler::ClickOnBodyColor;
  if (PurchaseColor_btn) PurchaseColor_btn->interactable = false;
  BikeDetails* b = ShownBike();
  if (!b) return;
  // The preview lives on the model: what the first body part shows is what is bought.
  Color paint = b->Default_BodyColor;
  if (!b->BodyParts.empty() && b->BodyParts[0])
    if (auto* r = b->BodyParts[0]->GetComponent<engine::MeshRenderer>(); r && r->drawnMaterial())
      paint = r->drawnColor();
  const int balance = Balance() - kPaintPrice;
  if (!StoreTogether(
          {{keys::Coin, balance}, {keys::BikeBodyColor(b->Bike_id), PaintString(paint)}}))
    return;
  b->Default_BodyColor = paint;
  CelebratePurchase(balance + kPaintPrice, balance, false);  // the wrench is its sound
  Log::Info("garage: bike {} painted {}, {} coins left", b->Bike_id, PaintString(paint), balance);
}

// Also serves as the back action while the question is open. Nothing is stored; back is handed to
// the colour panel again.
void ShowCaseHandler::CLickOnColorPurchase_No() {
  if (paintAnswered_) return;
  paintAnswered_ = true;
  BackButtonEvent = &ShowCaseHandler::ClickOnBodyColor;
  PlayAnim(PurchaseColor_Panel_Back, "BackImageFadeDisable");
  PlayAnim(PurchaseColor_Panel, "PopUpDisableAnim");
}

// ---------------------------------------------------------------------------------------------
// The shortfall dialog

void ShowCaseHandler::OpenShortfall(const std::string& text, bool coins) {
  // One dialog serves both shortfalls: coins true shows the coin icon and the yes button, false
  // shows the level icon and leaves only the dismiss button. BackBtnEvent is left alone, so the
  // screen underneath keeps its own back step.
  BackButtonEvent = &ShowCaseHandler::ClickOnNo_EnoughCoin;
  SetText(NotEnoughCoinPanel_Text, text);
  if (NotEnoughCoinPAnel_Yes_Btn) NotEnoughCoinPAnel_Yes_Btn->gameObject()->SetActive(coins);
  if (NotEnoughCoinPanel_CoinIcon) NotEnoughCoinPanel_CoinIcon->SetActive(coins);
  if (NotEnoughCoinPanel_LevelIcon) NotEnoughCoinPanel_LevelIcon->SetActive(!coins);
  if (NotEnoughCoinPAnel_No_Btn) {
    GameObject* no = NotEnoughCoinPAnel_No_Btn->gameObject();
    no->SetActive(true);
    // Sprites 3 and 4 are the dismiss button's two looks; a shorter list keeps the current
    // picture.
    const size_t look = coins ? 3 : 4;
    if (auto* img = no->GetComponent<engine::Image>(); img && look < BtnSprite.size())
      img->sprite = BtnSprite[look];
    // With coins the dismiss button sits left of "yes"; alone it is centred at the bottom.
    if (auto* rect = no->GetComponent<engine::RectTransform>()) {
      const glm::vec2 anchor = coins ? glm::vec2(0.0f, 0.0f) : glm::vec2(0.5f, 0.0f);
      // Setting both anchors and the pivot to one point makes anchoredPosition an offset from that
      // point of the parent. With coins, the button's lower left corner lies 80 right and 20 up
      // from the parent's.
      rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
      rect->anchoredPosition = coins ? glm::vec2(80.0f, 20.0f) : glm::vec2(0.0f, 20.0f);
    }
  }
  PlayAnim(PopUpBackImage, "BackImageFadeEnable");
  PlayAnim(NotEnoughCoinPanel, "PopUpEnableAnim");
}

void ShowCaseHandler::OpenNotEnoughCoinPanel() {
  OpenShortfall(
      "Sorry, you don't have enough coin for this item. Would you like to visit coin store?", true);
}

void ShowCaseHandler::OpenNotEnoughLevelPanel(int obj) {
  OpenShortfall("Minimum require level " + std::to_string(obj) + " for this upgrade.", false);
  // The number is also written to its own label, apart from the message text.
  SetText(NotEnoughCoinPanel_LevelText, std::to_string(obj));
}

// ArmShowroomBack picks the back action from the panel flags. After a shortfall in an open upgrade
// panel, back closes that panel; over the environment panel, where ClickOnStart has marked the
// side panels closed, it becomes CliconBack.
void ShowCaseHandler::ClickOnNo_EnoughCoin() {
  Sound(&SoundMAnager::BtnSoundPlay);
  ArmShowroomBack();
  PlayAnim(PopUpBackImage, "BackImageFadeDisable");
  PlayAnim(NotEnoughCoinPanel, "PopUpDisableAnim");
}

// Closes the dialog before the coin store opens. A level shortfall hides this button.
void ShowCaseHandler::ClickOnYes_EnoughCoin() {
  Sound(&SoundMAnager::BtnSoundPlay);
  PlayAnim(PopUpBackImage, "BackImageFadeDisable");
  PlayAnim(NotEnoughCoinPanel, "PopUpDisableAnim");
  OpenStore();
}

}  // namespace game
