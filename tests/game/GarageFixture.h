#pragma once
// A small hand-built garage: the controller with three bikes whose numbers show the catalogue's
// edge cases (a base speed of 120.7, a bike whose id is not its position, a statistic with no
// steps on offer, step amounts of 5), three glove sets, four environments, three ways and the
// labels, buttons and dialog the controller fills. Started by running one frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "platform/headless/HeadlessDriver.h"

namespace garagetest {

using game::ShowCaseHandler;

class GarageFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the garage; `tweak` may change the designer records before it starts.
  void Build(const std::function<void(ShowCaseHandler&)>& tweak = {});
  void Frames(int n) { driver_->RunFrames(n); }
  ShowCaseHandler& H() { return *h_; }
  static std::string TextOf(const engine::Text* t) { return t ? t->text : "<none>"; }
  bool Active(const engine::GameObject* obj) const { return obj && obj->activeSelf(); }
  // The colour the renderer of the bike's first body part draws.
  engine::Color PaintOf(int bike);

  std::vector<std::string> warnings;
  std::vector<std::string> infos;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
  ShowCaseHandler* h_ = nullptr;
};

}  // namespace garagetest
