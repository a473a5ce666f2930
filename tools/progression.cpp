// progression: how the game plays over hours, measured with the model riders. Each model rides
// ride after ride headless on the real ride scene, banking each run as the game banks it, with
// adverts failing (no continue, no free coins), and between rides buys what a player would: the
// next bike as soon as it is affordable, else the cheapest upgrade step or environment it may
// have; glove sets and paint once every bike is owned. It rides the best bike it owns on the
// highway, one way unless asked.
//
//   progression [table] [--rides N] [--until-everything] [--seed S] [--models a,b,..]
//               [--mode M] [--cap SECONDS]
//       rides and minutes to the second bike, the first bike fully upgraded, each environment and
//       everything; the level after 1, 10 and 50 rides; coins a minute; the median ride; the cars
//       within 240 ahead minute by minute; the seconds the model took to measure.
//   progression upgrades [--rides N] [--seed S] [--models ..]
//       coins a ride on the stock first bike and on it fully upgraded (nothing bought).
//   progression gates [--rides N] [--seed S] [--models ..]
//       time attack: the median ride chasing the time gates and ignoring them.
//   progression lines [--seeds N] [--step X] [--cap SECONDS] [--modes 0,1,2,3]
//       a bike held at each x across the road with the throttle open: how long until it is
//       touched, seed by seed; any x that outlasts the cap in some mode is a safe line.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/data/GarageData.h"
#include "content/data/RideData.h"
#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "game/garage/GarageProfile.h"
#include "game/ride/Autopilot.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/SparkOnBike.h"
#include "game/world/TimeIncresHandler.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/localservices/LocalAdService.h"
#include "platform/services/Settings.h"

namespace {

namespace keys = game::ProfileKeys;
using engine::Profile;
using game::RiderSkill;
using State = game::GameManager::PlayerStates;

constexpr float kAheadRange = 240.0f;  // cars this far ahead count as the road ahead
constexpr int kMinutes = 10;           // the road ahead is reported for this many minutes

// ---------------------------------------------------------------------------------------------
// One ride

struct RideSetup {
  RiderSkill skill = RiderSkill::casual;
  int mode = 0, city = 0, bike = 0;
  uint64_t seed = 1;
  float cap = 600.0f;  // seconds of riding after which the run is ended as at a time-out
  std::optional<float> holdX;
  bool chaseGates = true;
};

struct RideOutcome {
  float seconds = 0.0f;  // riding, from GO to the end of the run
  bool touched = false;  // ended by a crash (not the clock or the cap)
  int coins = 0;         // banked
  float levelAfter = 1.0f;
  double carsAhead[kMinutes] = {};  // sum of the samples of each minute
  int samples[kMinutes] = {};
};

int CarsAhead() {
  const game::BikeHandler* bike = game::BikeHandler::instance;
  if (!bike) return 0;
  const float z = bike->transform()->position().z;
  int n = 0;
  for (const engine::GameObject* car : bike->TrafficCar) {
    if (!car || car->isDestroyed() || !car->activeInHierarchy()) continue;
    const float dz = car->transform()->position().z - z;
    if (dz > 0.0f && dz <= kAheadRange) ++n;
  }
  return n;
}

RideOutcome Ride(const RideSetup& s) {
  RideOutcome out;
  engine::Engine engine;
  app::StartServices(engine);
  content::RegisterScenes();
  engine::Input::Reset();
  engine::RenderSettings::Reset();
  game::Constant::ResetToInitialValues();
  engine::Time::timeScale = 1.0f;
  if (platform::LocalAdService* ads = app::LocalAds()) ads->DebugSetLoadFails(true);
  engine::Random::Seed(s.seed);
  game::ApplyLaunchOverrides(s.mode, s.city, s.bike);
  content::HandOverBikeForDirectRide(s.bike);
  game::Autopilot::requested = {};
  game::Autopilot::requested.enabled = true;
  game::Autopilot::requested.continues = 0;
  game::Autopilot::requested.skill = s.skill;
  game::Autopilot::requested.holdX = s.holdX.value_or(std::numeric_limits<float>::quiet_NaN());
  game::Autopilot::requested.chaseGates = s.chaseGates;
  const int coinsBefore = Profile::GetInt(keys::Coin, 0);

  platform::HeadlessDriver driver(engine);
  auto load = engine::SceneManager::LoadSceneAsync(2);
  if (!driver.WaitFor(*load, platform::ScenarioRunner::kMaxLoadFrames)) {
    std::cerr << "progression: the ride did not load\n";
    std::exit(1);
  }
  const long most = platform::HeadlessDriver::FramesFor(s.cap + 120.0f);
  bool finished = false;
  for (long i = 0; i < most && !engine::Application::quitRequested; ++i) {
    driver.StepFrame();
    game::Autopilot* pilot = game::Autopilot::instance;
    const game::GameManager* gm = game::GameManager::instance;
    if (!pilot || !gm) continue;
    if (pilot->RunOver()) break;
    if (gm->presentstate != State::move || pilot->firstRunEndedAt >= 0.0f) continue;
    const float riding = pilot->RidingSeconds();
    if (s.holdX) {
      // Touched is touched, a bump at low speed (or any in free ride) as much as a crash; the
      // time attack's clock is kept full, so only the traffic ends the ride.
      const auto* spark = game::BikeHandler::instance
                              ? game::BikeHandler::instance->gameObject()
                                    ->GetComponentInChildren<game::SparkOnBike>()
                              : nullptr;
      if (spark && spark->bikeOverLap_flag) out.touched = true;
      if (game::TimeIncresHandler* clock = game::TimeIncresHandler::instance)
        clock->TimeFOrTimeAttack = 60.0f;
      if (out.touched) {
        out.seconds = riding;
        return out;
      }
    }
    if (i % platform::HeadlessDriver::kFramesPerSecond == 0) {
      const int minute = static_cast<int>(riding / 60.0f);
      if (minute < kMinutes) {
        out.carsAhead[minute] += CarsAhead();
        ++out.samples[minute];
      }
    }
    if (!finished && riding >= s.cap) {
      pilot->FinishRun();
      finished = true;
    }
  }
  if (const game::Autopilot* pilot = game::Autopilot::instance) {
    out.seconds = pilot->firstRunEndedAt >= 0.0f ? pilot->firstRunEndedAt : pilot->RidingSeconds();
    out.touched = out.touched || pilot->crashes > 0;
  }
  out.coins = Profile::GetInt(keys::Coin, 0) - coinsBefore;
  out.levelAfter = Profile::GetFloat(keys::Level, keys::LevelDefault);
  return out;
}

// ---------------------------------------------------------------------------------------------
// The garage, as a player spends in it

struct Shop {
  content::GarageData catalogue = content::LoadGarageData();
  std::set<int> painted;  // bikes whose paint was bought (the colour itself does not matter)

  static int Coins() { return Profile::GetInt(keys::Coin, 0); }
  static float Level() { return Profile::GetFloat(keys::Level, keys::LevelDefault); }

  bool Owns(int b) const {
    return Profile::GetInt(keys::BikeLock(b), catalogue.bikes[static_cast<size_t>(b)].lock) != 0;
  }
  int BestOwned() const {
    int best = 0;
    for (int b = 0; b < static_cast<int>(catalogue.bikes.size()); ++b)
      if (Owns(b)) best = b;
    return best;
  }
  bool OwnsCity(int c) const {
    return Profile::GetInt(keys::City(c), catalogue.environments[static_cast<size_t>(c)].lock) != 0;
  }

  struct Stat {
    const content::StatSpec content::GarageBike::*spec;
    std::string (*valueKey)(int);
    std::string (*countKey)(int);
  };
  static const std::vector<Stat>& Stats() {
    static const std::vector<Stat> stats = {
        {&content::GarageBike::maxSpeed, keys::BikeMaxSpeed, keys::BikeMaxSpeedUpgrade},
        {&content::GarageBike::acceleration, keys::BikeAcce, keys::BikeAcceUpgrade},
        {&content::GarageBike::handling, keys::BikeHandling, keys::BikeHandlingUpgrade},
        {&content::GarageBike::braking, keys::BikeBraking, keys::BikeBrakingUpgrade}};
    return stats;
  }
  static int StepsOwned(const content::GarageBike& bike, const Stat& st) {
    return Profile::GetInt(st.countKey(bike.bikeId), (bike.*st.spec).count);
  }
  bool FullyUpgraded(int b) const {
    const content::GarageBike& bike = catalogue.bikes[static_cast<size_t>(b)];
    for (const Stat& st : Stats())
      if (StepsOwned(bike, st) < (bike.*st.spec).maxCount) return false;
    return true;
  }

  static bool Pay(int price, std::vector<game::ProfileChange> changes) {
    changes.push_back({keys::Coin, Coins() - price});
    return game::StoreTogether(changes);
  }
  bool BuyStep(int b, const Stat& st) {
    const content::GarageBike& bike = catalogue.bikes[static_cast<size_t>(b)];
    const content::StatSpec& spec = bike.*st.spec;
    const int n = StepsOwned(bike, st);
    const int value = Profile::GetInt(st.valueKey(bike.bikeId), static_cast<int>(spec.base));
    return Pay(spec.coins[static_cast<size_t>(n)],
               {{st.valueKey(bike.bikeId), value + spec.steps[static_cast<size_t>(n)]},
                {st.countKey(bike.bikeId), n + 1}});
  }

  // Everything on offer not yet owned, as (price, level, what buying it does).
  struct Offer {
    int price = 0;
    int level = 1;
    bool cosmetic = false;
    std::function<bool()> buy;
  };
  std::vector<Offer> Offers() {
    std::vector<Offer> offers;
    const int bikes = static_cast<int>(catalogue.bikes.size());
    for (int b = 0; b < bikes; ++b) {
      if (!Owns(b)) continue;
      const content::GarageBike& bike = catalogue.bikes[static_cast<size_t>(b)];
      for (const Stat& st : Stats()) {
        const content::StatSpec& spec = bike.*st.spec;
        const int n = StepsOwned(bike, st);
        if (n >= spec.maxCount) continue;
        offers.push_back({spec.coins[static_cast<size_t>(n)], spec.levels[static_cast<size_t>(n)],
                          false, [this, b, st] { return BuyStep(b, st); }});
      }
      if (!painted.count(b))
        offers.push_back({250, 1, true, [this, b] { return painted.insert(b), Pay(250, {}); }});
    }
    for (int c = 0; c < static_cast<int>(catalogue.environments.size()); ++c) {
      const content::EnvironmentOffer& e = catalogue.environments[static_cast<size_t>(c)];
      if (!OwnsCity(c))
        offers.push_back({e.price, e.level, false, [c, e] {
                            return Pay(e.price, {{keys::City(c), 1}});
                          }});
    }
    for (int g = 0; g < static_cast<int>(catalogue.gloves.size()); ++g) {
      const content::GloveSpec& glove = catalogue.gloves[static_cast<size_t>(g)];
      if (Profile::GetInt(keys::GlovesUnlock(g), glove.owned) == 0)
        offers.push_back({glove.price, 1, true, [g, glove] {
                            return Pay(glove.price, {{keys::GlovesUnlock(g), 1}});
                          }});
    }
    return offers;
  }

  bool Everything() {
    for (int b = 0; b < static_cast<int>(catalogue.bikes.size()); ++b)
      if (!Owns(b)) return false;
    return Offers().empty();
  }

  // Spends as a player would; true when anything was bought.
  bool Spend() {
    bool bought = false;
    for (;;) {
      const int bikes = static_cast<int>(catalogue.bikes.size());
      int next = 0;
      while (next < bikes && Owns(next)) ++next;
      if (next < bikes) {
        const content::GarageBike& bike = catalogue.bikes[static_cast<size_t>(next)];
        if (Level() >= static_cast<float>(bike.requireLevel) && Coins() >= bike.requireCoin) {
          if (!Pay(bike.requireCoin, {{keys::BikeLock(next), 1}})) return bought;
          bought = true;
          continue;
        }
      }
      std::optional<Offer> cheapest;
      for (Offer& o : Offers()) {
        if (o.cosmetic && next < bikes) continue;  // looks come once the bikes are all owned
        if (Level() < static_cast<float>(o.level) || Coins() < o.price) continue;
        if (!cheapest || o.price < cheapest->price) cheapest = o;
      }
      if (!cheapest || !cheapest->buy()) return bought;
      bought = true;
    }
  }
};

// ---------------------------------------------------------------------------------------------
// Measures

struct Options {
  std::string measure = "table";
  int rides = 30;
  bool untilEverything = false;
  uint64_t seed = 1;
  std::vector<RiderSkill> models{RiderSkill::beginner, RiderSkill::casual, RiderSkill::skilled,
                                 RiderSkill::perfect};
  int mode = 0;
  float cap = 600.0f;
  int seeds = 5;
  float step = 0.05f;
  std::vector<int> modes{0, 1, 2, 3};
  std::string dir;
};

uint64_t RideSeed(uint64_t seed, RiderSkill skill, int ride) {
  return seed * 1000003ull + static_cast<uint64_t>(skill) * 100003ull + static_cast<uint64_t>(ride);
}

// A fresh player: an empty profile of its own.
void FreshProfile(const Options& o, const std::string& name) {
  Profile::Close();
  const std::string path = o.dir + "/" + name + ".db";
  std::filesystem::remove(path);
  Profile::Open(path);
  Profile::SetString(keys::FirstTimeStartGme, keys::NotFirstTimeValue);
}

float Median(std::vector<float> v) {
  if (v.empty()) return 0.0f;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}

std::string When(int ride, double minutes) {
  if (ride < 0) return "not reached";
  char text[64];
  if (minutes >= 120.0)
    std::snprintf(text, sizeof text, "ride %d, %.1f h", ride, minutes / 60.0);
  else
    std::snprintf(text, sizeof text, "ride %d, %.0f min", ride, minutes);
  return text;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Table(const Options& o) {
  std::printf("progression: seed %llu, mode %d, adverts failing (no continues, no free coins)\n",
              static_cast<unsigned long long>(o.seed), o.mode);
  for (RiderSkill skill : o.models) {
    const auto start = std::chrono::steady_clock::now();
    FreshProfile(o, game::RiderSkillName(skill));
    Shop shop;
    std::vector<float> lengths;
    double minutes = 0.0;
    long long coins = 0;
    const int levelAt[] = {1, 10, 50, 100, 300, 1000, 3000};
    float levels[std::size(levelAt)] = {};
    struct Mark {
      int ride = -1;
      double minutes = 0;
    } secondBike, firstFull, everything, cities[4];
    double ahead[kMinutes] = {};
    int samples[kMinutes] = {};
    const int most = o.untilEverything ? 100000 : o.rides;
    for (int r = 1; r <= most; ++r) {
      RideSetup s;
      s.skill = skill;
      s.mode = o.mode;
      s.bike = shop.BestOwned();
      s.seed = RideSeed(o.seed, skill, r);
      s.cap = o.cap;
      const RideOutcome ride = Ride(s);
      lengths.push_back(ride.seconds);
      minutes += ride.seconds / 60.0;
      coins += ride.coins;
      for (int m = 0; m < kMinutes; ++m)
        ahead[m] += ride.carsAhead[m], samples[m] += ride.samples[m];
      for (size_t k = 0; k < std::size(levelAt); ++k)
        if (r == levelAt[k]) levels[k] = ride.levelAfter;
      shop.Spend();
      auto mark = [&](Mark& m, bool now) {
        if (m.ride < 0 && now) m = {r, minutes};
      };
      mark(secondBike, shop.Owns(1));
      mark(firstFull, shop.FullyUpgraded(0));
      for (int c = 1; c < 4; ++c) mark(cities[c], shop.OwnsCity(c));
      mark(everything, shop.Everything());
      if (o.untilEverything && everything.ride >= 0 && r >= o.rides) break;
    }
    std::printf("\n%s: %zu rides, %.1f h of riding, measured in %.1f s\n",
                game::RiderSkillName(skill), lengths.size(), minutes / 60.0, Seconds(start));
    std::printf("  median ride          %.1f s\n", Median(lengths));
    std::printf("  coins a minute       %.0f\n", minutes > 0 ? coins / minutes : 0.0);
    std::printf("  level after rides   ");
    for (size_t k = 0; k < std::size(levelAt); ++k)
      if (levelAt[k] <= static_cast<int>(lengths.size()))
        std::printf(" %d: %.2f", levelAt[k], levels[k]);
    std::printf("\n");
    std::printf("  second bike          %s\n", When(secondBike.ride, secondBike.minutes).c_str());
    std::printf("  first bike upgraded  %s\n", When(firstFull.ride, firstFull.minutes).c_str());
    const char* names[4] = {"", "city", "beach", "snow"};
    for (int c = 1; c < 4; ++c)
      std::printf("  %-20s %s\n", names[c], When(cities[c].ride, cities[c].minutes).c_str());
    std::printf("  everything           %s\n", When(everything.ride, everything.minutes).c_str());
    std::printf("  cars within %.0f ahead, minute by minute:", kAheadRange);
    for (int m = 0; m < kMinutes; ++m)
      if (samples[m] > 0) std::printf(" %.1f", ahead[m] / samples[m]);
    std::printf("\n");
  }
}

// The first bike stock and fully upgraded, nothing bought: coins a ride.
void Upgrades(const Options& o) {
  std::printf("upgrades: seed %llu, %d rides each, first bike, one way\n",
              static_cast<unsigned long long>(o.seed), o.rides);
  for (RiderSkill skill : o.models) {
    double perRide[2] = {};
    float median[2] = {};
    for (int upgraded = 0; upgraded < 2; ++upgraded) {
      FreshProfile(o, std::string(game::RiderSkillName(skill)) + "-upgrades");
      Shop shop;
      if (upgraded)
        for (const Shop::Stat& st : Shop::Stats())
          while (Shop::StepsOwned(shop.catalogue.bikes[0], st) <
                 (shop.catalogue.bikes[0].*st.spec).maxCount) {
            Profile::SetInt(keys::Coin, 1000000);
            shop.BuyStep(0, st);
          }
      Profile::SetInt(keys::Coin, 0);
      std::vector<float> lengths;
      long long coins = 0;
      for (int r = 1; r <= o.rides; ++r) {
        RideSetup s;
        s.skill = skill;
        s.seed = RideSeed(o.seed, skill, r);
        s.cap = o.cap;
        const RideOutcome ride = Ride(s);
        coins += ride.coins;
        lengths.push_back(ride.seconds);
      }
      perRide[upgraded] = static_cast<double>(coins) / o.rides;
      median[upgraded] = Median(lengths);
    }
    std::printf(
        "  %-9s stock %6.0f coins a ride (median %5.1f s), upgraded %6.0f (median %5.1f s): "
        "%.2fx\n",
        game::RiderSkillName(skill), perRide[0], median[0], perRide[1], median[1],
        perRide[0] > 0 ? perRide[1] / perRide[0] : 0.0);
  }
}

// Time attack: the same rides chasing the gates and ignoring them.
void Gates(const Options& o) {
  std::printf("gates: seed %llu, %d rides each, time attack, first bike\n",
              static_cast<unsigned long long>(o.seed), o.rides);
  for (RiderSkill skill : o.models) {
    float median[2] = {};
    for (int chase = 0; chase < 2; ++chase) {
      FreshProfile(o, std::string(game::RiderSkillName(skill)) + "-gates");
      std::vector<float> lengths;
      for (int r = 1; r <= o.rides; ++r) {
        RideSetup s;
        s.skill = skill;
        s.mode = 2;
        s.seed = RideSeed(o.seed, skill, r);
        s.cap = o.cap;
        s.chaseGates = chase != 0;
        lengths.push_back(Ride(s).seconds);
      }
      median[chase] = Median(lengths);
    }
    std::printf("  %-9s chasing %6.1f s, ignoring %6.1f s: %.2fx\n", game::RiderSkillName(skill),
                median[1], median[0], median[0] > 0 ? median[1] / median[0] : 0.0);
  }
}

// Every x across the road, held with the throttle open, in every mode with traffic.
int Lines(const Options& o) {
  const content::RideData road = content::LoadRideData();
  const float lo = road.bikeLimits[0], hi = road.bikeLimits[1];
  std::printf("lines: x from %.2f to %.2f every %.2f, %d seeds, %.0f s each\n", lo, hi, o.step,
              o.seeds, o.cap);
  int safe = 0;
  for (int mode : o.modes) {
    FreshProfile(o, "lines");
    float longest = 0.0f, longestAt = lo;
    int places = 0;
    for (int i = 0;; ++i) {
      const float x = lo + static_cast<float>(i) * o.step;
      if (x > hi + 1e-4f) break;
      ++places;
      bool everTouched = true;
      float worst = std::numeric_limits<float>::max();
      for (int k = 1; k <= o.seeds; ++k) {
        RideSetup s;
        s.skill = RiderSkill::perfect;
        s.mode = mode;
        s.seed = RideSeed(o.seed, RiderSkill::perfect, k);
        s.cap = o.cap;
        s.holdX = x;
        const RideOutcome ride = Ride(s);
        // The time attack's clock may end a run first: untouched all the same.
        if (!ride.touched) {
          everTouched = false;
          worst = o.cap;
          break;
        }
        worst = std::min(worst, ride.seconds);
        if (ride.seconds > longest) longest = ride.seconds, longestAt = x;
      }
      if (!everTouched) {
        ++safe;
        std::printf("  mode %d: x %.2f is safe (untouched for a run)\n", mode, x);
      }
    }
    std::printf("  mode %d: %d places; the longest untouched ride %.1f s (x %.2f)\n", mode, places,
                longest, longestAt);
    std::fflush(stdout);
  }
  std::printf("%s\n", safe ? "a safe line exists" : "no safe line");
  return safe ? 2 : 0;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

bool ParseArgs(int argc, char** argv, Options& o) {
  int i = 1;
  if (i < argc && argv[i][0] != '-') o.measure = argv[i++];
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    const bool value = i + 1 < argc;
    if (a == "--rides" && value) {
      o.rides = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--until-everything") {
      o.untilEverything = true;
    } else if (a == "--seed" && value) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--mode" && value) {
      o.mode = std::clamp(std::atoi(argv[++i]), 0, 3);
    } else if (a == "--cap" && value) {
      o.cap = std::max(1.0f, std::strtof(argv[++i], nullptr));
    } else if (a == "--seeds" && value) {
      o.seeds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--step" && value) {
      o.step = std::max(0.01f, std::strtof(argv[++i], nullptr));
    } else if (a == "--models" && value) {
      o.models.clear();
      for (const std::string& name : Split(argv[++i])) {
        RiderSkill skill;
        if (!game::ParseRiderSkill(name, skill)) {
          std::cerr << "progression: no model rider \"" << name << "\"\n";
          return false;
        }
        o.models.push_back(skill);
      }
    } else if (a == "--modes" && value) {
      o.modes.clear();
      for (const std::string& m : Split(argv[++i]))
        o.modes.push_back(std::clamp(std::atoi(m.c_str()), 0, 3));
    } else {
      std::cerr << "progression: unknown option " << a << "\n";
      return false;
    }
  }
  return o.measure == "table" || o.measure == "upgrades" || o.measure == "gates" ||
         o.measure == "lines";
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::cerr << "usage: progression [table|upgrades|gates|lines] [--rides N] "
                 "[--until-everything] [--seed S] [--models beginner,casual,skilled,perfect] "
                 "[--mode M] [--cap SECONDS] [--seeds N] [--step X] [--modes 0,1,2,3]\n";
    return 1;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("lanesplit-progression-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  o.dir = dir.string();
  static std::string dataPath = o.dir;
  engine::Application::dataPath = &dataPath;
  engine::Log::Init((dir / "lanesplit.log").string(), engine::Log::Level::Error);
  platform::Settings::SetCurrent(
      platform::Settings::Load(platform::Settings::DefaultPath(), false));
  int status = 0;
  if (o.measure == "table") Table(o);
  if (o.measure == "upgrades") Upgrades(o);
  if (o.measure == "gates") Gates(o);
  if (o.measure == "lines") status = Lines(o);
  Profile::Close();
  std::filesystem::remove_all(dir);
  return status;
}
