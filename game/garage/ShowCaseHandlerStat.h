#pragma once
// One statistic of the garage's bikes as a table of member pointers: the record fields that hold
// it, the labels, bars and badges that show it and the profile keys that keep it. The display and
// the upgrade run on it, so the four statistics share one set of rules.
#include <string>
#include <vector>

#include "game/garage/ShowCaseHandler.h"

namespace game {

struct ShowCaseHandler::Stat {
  using B = BikeDetails;
  using H = ShowCaseHandler;
  float B::*base;
  float B::*upgraded;
  int B::*maxCount;
  int B::*count;
  std::vector<int> B::*steps;
  std::vector<int> B::*coins;
  std::vector<int> B::*levels;
  engine::Text* H::*valueText;
  engine::Text* H::*valueTextUpgrade;
  engine::Image* H::*baseBar;
  engine::Image* H::*currentBar;
  engine::Text* H::*coinText;
  engine::Text* H::*countText;
  engine::Text* H::*requireText;
  GameObject* H::*levelBadge;
  GameObject* H::*amountBadge;
  const char* suffix;    // after the value labels
  bool percentStep;      // a step amount reads "5%" rather than "+5"
  bool scaleIsTopSpeed;  // bars run to LastBikeMaxSpeed, else to 100
  std::string (*valueKey)(int bikeId);
  std::string (*countKey)(int bikeId);
  const char* name;

  // Nothing left to buy: the count is at or past the steps on offer (or the step tables), or
  // below none.
  bool Done(const B& b) const;
};

}  // namespace game
