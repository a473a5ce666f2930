#include "content/scenes/garage/GarageCatalogue.h"

#include "content/textures/CatalogueGloves.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

namespace {

using Bike = game::ShowCaseHandler::BikeDetails;

// Spreads one stat over the separate record fields passed by reference. The two counts share a
// type, as do the three lists, so arguments given in the wrong order still compile and mix up the
// data.
void Stat(const StatSpec& s, float& base, int& maxCount, int& count, std::vector<int>& steps,
          std::vector<int>& coins, std::vector<int>& levels) {
  base = s.base;
  maxCount = s.maxCount;
  count = s.count;
  steps = s.steps;
  coins = s.coins;
  levels = s.levels;
}

Bike Record(const GarageBike& d) {
  Bike b;
  b.Bike_Name = d.name;
  b.Lock = d.lock;
  b.Require_Level = d.requireLevel;
  b.Require_Coin = d.requireCoin;
  b.Bike_id = d.bikeId;
  Stat(d.maxSpeed, b.Bike_MaxSpeed_Default, b.Bike_MaxSpeed_upgrade_Max_count,
       b.Bike_MaxSpeed_upgrade_count, b.MaxSpeed_UpgradeValue, b.MaxSpeed_UpgradeValue_Coin,
       b.MaxSpeed_Require_Level);
  Stat(d.acceleration, b.Bike_Accelaration_Default, b.Bike_Accelaration_upgrade_Max_count,
       b.Bike_Accelaration_upgrade_count, b.Accelaration_UpgradeValue,
       b.Accelaration_UpgradeValue_Coin, b.Accelaration_Require_Level);
  Stat(d.handling, b.Bike_Handling_Default, b.Bike_Handling_upgrade_Max_count,
       b.Bike_Handling_upgrade_count, b.Handling_UpgradeValue, b.Handling_UpgradeValue_Coin,
       b.Handling_Require_Level);
  Stat(d.braking, b.Bike_Braking_Default, b.Bike_Braking_upgrade_Max_count,
       b.Bike_Braking_upgrade_count, b.Braking_UpgradeValue, b.Braking_UpgradeValue_Coin,
       b.Braking_Require_Level);
  // The designer's current values are replaced from the profile at every start; they start as
  // the base values so a record is sensible before that.
  b.Bike_MaxSpeed_Upgraded = b.Bike_MaxSpeed_Default;
  b.Bike_Accelaration_Upgraded = b.Bike_Accelaration_Default;
  b.Bike_Handling_Upgraded = b.Bike_Handling_Default;
  b.Bike_Braking_Upgraded = b.Bike_Braking_Default;
  b.Default_BodyColor = d.bodyColor;
  b.Upgraded_BodyColor = d.upgradedBodyColor;
  b.Camera_Height = d.chase.height;
  b.Camera_Offset = d.chase.offset;
  b.Camera_Distance = d.chase.distance;
  b.Camera_x_angle = d.chase.x_angle;
  b.ComboMultiplier = d.comboMultiplier;
  return b;
}

}  // namespace

void FillCatalogue(Garage& g) {
  game::ShowCaseHandler& h = g.h;
  for (const GarageBike& bike : g.data.bikes) {
    h.AllBike.push_back(Record(bike));
    // An empty slot for each bike keeps this list as long as AllBike, so one index fits both.
    h.startBike.emplace_back();
  }
  for (const GloveSpec& spec : g.data.gloves) {
    game::ShowCaseHandler::Gloves gloves;
    gloves.LockOrUnLock = spec.owned;
    gloves.RequireCoin = spec.price;
    gloves.gloves = CatalogueGloveTexture(spec);
    h.AllGloves.push_back(gloves);
  }
  for (const EnvironmentOffer& env : g.data.environments) {
    game::ShowCaseHandler::CitSelectionDetails city;
    city.Lock = env.lock;
    city.RequireCoin = env.price;
    city.RequireLevel = env.level;
    h.AllCity.push_back(city);
  }
  // Only the number of ways is taken here: three ways give three default records, with no values
  // copied from the catalogue.
  h.AllWay.resize(g.data.ways.size());
  h.LastBikeMaxSpeed = g.data.lastBikeMaxSpeed;
}

}  // namespace content::garage
