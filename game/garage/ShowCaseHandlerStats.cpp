// The statistics display: the four statistics share one layout and one set of rules, so each is
// described once as a table of the record fields, labels and profile keys it uses.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/garage/ShowCaseHandlerStat.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace {

using H = ShowCaseHandler;
using B = ShowCaseHandler::BikeDetails;

// A label that is not wired up is skipped, so a partly built screen still shows its other values.
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace

// The table is built on the first call and reused, so the returned reference stays valid. It holds
// member pointers, not values, which lets one table serve whichever bike and handler it is applied
// to.
const H::Stat& H::MaxSpeedStat() {
  // The initialisers go by position and must follow the order of Stat's members. Neighbours often
  // share a type, such as the default and upgraded floats, so swapping two still compiles but
  // shows the wrong number. This is the one table whose bars run to LastBikeMaxSpeed.
  static const Stat s{&B::Bike_MaxSpeed_Default,
                      &B::Bike_MaxSpeed_Upgraded,
                      &B::Bike_MaxSpeed_upgrade_Max_count,
                      &B::Bike_MaxSpeed_upgrade_count,
                      &B::MaxSpeed_UpgradeValue,
                      &B::MaxSpeed_UpgradeValue_Coin,
                      &B::MaxSpeed_Require_Level,
                      &H::MaxSpeedText,
                      &H::MaxSpeedText_upgrade,
                      &H::MaxSpeed_DefaultProgress_upgrade,
                      &H::MaxSpeed_UpdatedProgress_upgrade,
                      &H::Maxspeed_Coin_text,
                      &H::Maxspeed_upgradedCount_text,
                      &H::Maxspeed_Require_text,
                      &H::MaxSpeed_Require_Level_panel,
                      &H::MaxSpeed_Updraded_panel,
                      "",
                      false,
                      true,
                      ProfileKeys::BikeMaxSpeed,
                      ProfileKeys::BikeMaxSpeedUpgrade,
                      "maximum speed"};
  return s;
}

const H::Stat& H::AccelarationStat() {
  // Values carry a percent sign, a step reads like "+5", and the bars run to 100.
  static const Stat s{&B::Bike_Accelaration_Default,
                      &B::Bike_Accelaration_Upgraded,
                      &B::Bike_Accelaration_upgrade_Max_count,
                      &B::Bike_Accelaration_upgrade_count,
                      &B::Accelaration_UpgradeValue,
                      &B::Accelaration_UpgradeValue_Coin,
                      &B::Accelaration_Require_Level,
                      &H::AccelarationText,
                      &H::AccelarationText_upgrade,
                      &H::Accelaration_DefaultProgress_upgrade,
                      &H::Accelaration_UpdatedProgress_upgrade,
                      &H::Accelaration_Coin_text,
                      &H::Accelaration_upgradedCount_text,
                      &H::Accelaration_Require_text,
                      &H::Accelaration_Require_Level_panel,
                      &H::Accelaration_Updraded_panel,
                      "%",
                      false,
                      false,
                      ProfileKeys::BikeAcce,
                      ProfileKeys::BikeAcceUpgrade,
                      "acceleration"};
  return s;
}

const H::Stat& H::HandlingStat() {
  // The one table with percentStep set: a step of 5 reads "5%" from RefreshStat but "+5" from
  // SetAllText.
  static const Stat s{&B::Bike_Handling_Default,
                      &B::Bike_Handling_Upgraded,
                      &B::Bike_Handling_upgrade_Max_count,
                      &B::Bike_Handling_upgrade_count,
                      &B::Handling_UpgradeValue,
                      &B::Handling_UpgradeValue_Coin,
                      &B::Handling_Require_Level,
                      &H::HandlingText,
                      &H::HandlingText_upgrade,
                      &H::Handling_DefaultProgress_upgrade,
                      &H::Handling_UpdatedProgress_upgrade,
                      &H::Handling_Coin_text,
                      &H::Handling_upgradedCount_text,
                      &H::Handling_Require_text,
                      &H::Handling_Require_Level_panel,
                      &H::Handling_Updraded_panel,
                      "%",
                      true,
                      false,
                      ProfileKeys::BikeHandling,
                      ProfileKeys::BikeHandlingUpgrade,
                      "handling"};
  return s;
}

const H::Stat& H::BrakingStat() {
  // Uses the same suffix and flags as acceleration; only the fields, labels and keys differ.
  static const Stat s{&B::Bike_Braking_Default,
                      &B::Bike_Braking_Upgraded,
                      &B::Bike_Braking_upgrade_Max_count,
                      &B::Bike_Braking_upgrade_count,
                      &B::Braking_UpgradeValue,
                      &B::Braking_UpgradeValue_Coin,
                      &B::Braking_Require_Level,
                      &H::BrakingText,
                      &H::BrakingText_upgrade,
                      &H::Braking_DefaultProgress_upgrade,
                      &H::Braking_UpdatedProgress_upgrade,
                      &H::Braking_Coin_text,
                      &H::Braking_upgradedCount_text,
                      &H::Braking_Require_text,
                      &H::Braking_Require_Level_panel,
                      &H::Braking_Updraded_panel,
                      "%",
                      false,
                      false,
                      ProfileKeys::BikeBraking,
                      ProfileKeys::BikeBrakingUpgrade,
                      "braking"};
  return s;
}

bool H::Stat::Done(const B& b) const {
  // The smallest limit decides. With a maximum count of 5 but only four prices, a count of 4 is
  // already done, while a count of 3 still has its last step to sell.
  const int n = b.*count;
  // A count at or past the steps on offer, or below none (a profile from an older, longer
  // catalogue, or damaged), has nothing left to buy; the step tables are never read with it.
  return n < 0 || n >= b.*maxCount || n >= static_cast<int>((b.*steps).size()) ||
         n >= static_cast<int>((b.*coins).size()) || n >= static_cast<int>((b.*levels).size());
}

// The value labels, and either "DONE" or the next step's price, amount and level.
void H::FillStatLabels(const Stat& stat, int index, bool plusForEveryStep) {
  // The index is not checked here; RefreshStat and SetAllText both pass it through ValidBike
  // first.
  const B& b = AllBike[static_cast<size_t>(index)];
  const std::string value = FloatText(b.*stat.upgraded) + stat.suffix;
  SetText(this->*stat.valueText, value);
  SetText(this->*stat.valueTextUpgrade, value);
  // Returning here keeps the table reads below away from a finished statistic. The badges are
  // hidden as there is no level or amount left to show.
  if (stat.Done(b)) {
    SetText(this->*stat.coinText, "DONE");
    SetText(this->*stat.countText, "");
    Show(this->*stat.levelBadge, false);
    Show(this->*stat.amountBadge, false);
    return;
  }
  // Done has returned false, so the count is not negative and lies inside all three tables. The
  // cast and the three lookups depend on that.
  const auto n = static_cast<size_t>(b.*stat.count);
  const std::string amount = std::to_string((b.*stat.steps)[n]);
  SetText(this->*stat.coinText, std::to_string((b.*stat.coins)[n]));
  SetText(this->*stat.requireText, std::to_string((b.*stat.levels)[n]));
  SetText(this->*stat.countText,
          stat.percentStep && !plusForEveryStep ? amount + "%" : "+" + amount);
}

void H::RefreshStat(const Stat& stat, int index) {
  if (!ValidBike(index)) return;
  const B& b = AllBike[static_cast<size_t>(index)];
  // Both bars divide by this scale, so LastBikeMaxSpeed has to be set to a non-zero value before
  // the speed bars are drawn.
  const float scale = stat.scaleIsTopSpeed ? LastBikeMaxSpeed : 100.0f;
  const float base = b.*stat.base;
  const float current = b.*stat.upgraded;
  if (engine::Image* bar = this->*stat.baseBar) bar->SetFillAmount(base / scale);
  // The base share plus the upgraded share. With a base of 120, a current value of 150 and a scale
  // of 300, the base bar is at 0.4 and this one at 0.4 + 0.1 = 0.5, so the difference between the
  // bars is what upgrades have added.
  if (engine::Image* bar = this->*stat.currentBar)
    bar->SetFillAmount(base / scale + (current - base) / scale);
  FillStatLabels(stat, index, false);
  // FillStatLabels hides the badges of a finished statistic but does not show them again. Without
  // this step, paging from a fully upgraded bike to one with steps left would keep them hidden.
  if (!stat.Done(b)) {
    Show(this->*stat.levelBadge, true);
    Show(this->*stat.amountBadge, true);
  }
}

void H::SetAllText(int index) {
  if (!ValidBike(index)) return;
  SetText(BikeNameText, AllBike[static_cast<size_t>(index)].Bike_Name);
  for (const Stat* s : {&MaxSpeedStat(), &AccelarationStat(), &HandlingStat(), &BrakingStat()})
    FillStatLabels(*s, index, true);
}

// These four fix the table and leave only the bike index as an argument, which gives each
// statistic a method that Reflect can publish by name.
void H::SetMaxSpeedProgress(int index) { RefreshStat(MaxSpeedStat(), index); }
void H::SetAccelarationProgress(int index) { RefreshStat(AccelarationStat(), index); }
void H::SetHandlingProgress(int index) { RefreshStat(HandlingStat(), index); }
void H::SetBreakingProgress(int index) { RefreshStat(BrakingStat(), index); }

}  // namespace game
