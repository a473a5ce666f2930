// How the real ride scene looks to the player where the look has rules of its own: one close-pass
// popup at a time, rising where the combo plate is or will be, the bonus labels coming in whole,
// the hands wearing the gloves, and the results window naming the ride and the balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "content/textures/CatalogueGloves.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/results/ResultsSummary.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/ClockLook.h"
#include "game/ride/ComboPlateLook.h"
#include "game/ride/GameManager.h"
#include "game/ride/PadHint.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/shell/LoadingRing.h"
#include "game/world/ComboHandler.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

using engine::GameObject;
using game::GameManager;

// Plays the real ride scene headless and checks what the player sees: popups, bonus labels, gloves
// and the results window. Load builds a new engine and scene and may be called again within a
// test, while game constants set beforehand carry over into the new ride. The tests then trigger
// the effect by hand, step frames and compare screen rectangles, drawn state, textures or text.
// Pointers into a scene are good only until the next Load.
class RideLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    engine::Random::Seed(5);
    // Marks the rider as a returning one before any Load, so no controls question is open over the
    // HUD while its look is checked.
    engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                               game::ProfileKeys::NotFirstTimeValue);
  }
  void TearDown() override {
    driver_.reset();
    engine_.reset();
    game::Constant::ResetToInitialValues();
  }
  GameManager& Load() {
    // Clears the previous ride first, driver before engine, which is what makes a second Load in
    // one test possible.
    driver_.reset();
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    content::RegisterScenes();
    auto load = engine::SceneManager::LoadSceneAsync(2);
    EXPECT_TRUE(driver_->WaitFor(*load, 300));
    driver_->StepFrame();
    return *GameManager::instance;
  }
  // What a counted close pass does: a popup from the template on the canvas, its rise started.
  GameObject* PopUp(const GameManager& gm) {
    // The template itself stays untouched; each call adds another copy under the canvas, and the
    // returned pointer is only for looking at it.
    GameObject* popup =
        engine::Instantiate(gm.ComboTextTemplate, GameObject::Find("Canvas")->transform());
    popup->GetComponent<engine::Animator>()->SetEnabled(true);
    return popup;
  }
  // Copies are recognised by the "(Clone)" added to the template's name. Destroyed or hidden ones
  // are skipped, since they can still be in the engine's list.
  int LivePopUps() const {
    int n = 0;
    for (const auto& obj : engine_->Objects())
      if (obj->name == "ComboText(Clone)" && !obj->isDestroyed() && obj->activeInHierarchy()) ++n;
    return n;
  }
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
};

TEST_F(RideLookTest, QuickPassesShowOnePopUpThatTheNewestReplaces) {
  GameManager& gm = Load();
  ASSERT_NE(GameObject::Find("Canvas"), nullptr);
  PopUp(gm);
  driver_->StepFrame();
  EXPECT_EQ(LivePopUps(), 1);
  // Two more passes within the same frame, as a pair of cars passed at once gives.
  PopUp(gm);
  GameObject* last = PopUp(gm);
  driver_->StepFrame();
  EXPECT_EQ(LivePopUps(), 1) << "the older popups went";
  // Checks which popup survived, as the count alone would also be right if the newest had been
  // dropped.
  EXPECT_FALSE(last->isDestroyed());
  EXPECT_TRUE(last->activeInHierarchy());
  driver_->RunFrames(60);  // its own animation still removes it when it has risen
  EXPECT_EQ(LivePopUps(), 0);
}

TEST_F(RideLookTest, AFirstPassRisesInTheCombosPlaceAndLaterOnesBesideItsPlate) {
  GameManager& gm = Load();
  // Measured once, before any popup exists, and used as the fixed reference for all three combos.
  const engine::Rect plate =
      gm.ComboLabel->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
  for (int combo : {1, 2, 5}) {
    // Set before the popup is made, because its place depends on the combo: 1 means there is no
    // plate yet, 2 and above that one is showing.
    gm.Combo = combo;  // as counted just before the pass shows its popup
    GameObject* popup = PopUp(gm);
    driver_->RunFrames(15);  // well into its rise
    const engine::Rect at = popup->GetComponent<engine::RectTransform>()->ScreenRect();
    if (combo == 1) {
      EXPECT_TRUE(plate.Contains(at.center())) << "no plate yet: the popup stands in its place";
    } else {
      // The popup's right edge may touch the plate's left edge but not pass it, so it stands to
      // the left.
      EXPECT_LE(at.xMax(), plate.xMin()) << combo << "X: beside the plate, not over it";
      // Two spans overlap when each begins before the other ends: a popup from 90 to 130 beside a
      // plate from 100 to 150 passes, one from 40 to 90 does not.
      EXPECT_TRUE(at.yMax() > plate.yMin() && at.yMin() < plate.yMax()) << combo << "X";
    }
  }
}

TEST_F(RideLookTest, TheBonusLabelsComeInWholeAndAreUnseenUntilThen) {
  GameManager& gm = Load();
  struct Label {
    engine::Animator* animator;
    const char* enable;
    const char* disable;
  } labels[] = {{gm.HighSpeedLable, "LeftSideElementEnable", "LeftSideElementDisable"},
                {gm.OppositeHighSpeedLable, "RightSideElementEnable", "RightSideElementDisable"}};
  for (const Label& l : labels) {
    GameObject* label = l.animator->gameObject();
    const auto graphics = label->GetComponentsInChildren<engine::Graphic>(true);
    // One drawn graphic is enough to count as seen, so a label is gone only when none of its parts
    // is drawn.
    auto seen = [&] {
      return std::any_of(graphics.begin(), graphics.end(),
                         [](const engine::Graphic* g) { return g->IsDrawn(); });
    };
    // Needs every part past half opacity, so a label whose text arrives without its backing fails.
    auto whole = [&] {
      return std::all_of(graphics.begin(), graphics.end(),
                         [](const engine::Graphic* g) { return g->color.a > 0.5f; });
    };
    const std::string name = label->name;
    EXPECT_FALSE(seen()) << name << " before it is first shown";

    l.animator->SetEnabled(true);
    l.animator->Play(l.enable);
    // Steps one frame at a time, since a cut on the way in would be missed by looking only at the
    // end.
    for (int frame = 0; frame < 20; ++frame) {
      driver_->StepFrame();
      // Never cut by the screen's left edge on the way in.
      const engine::Rect at = label->GetComponent<engine::RectTransform>()->ScreenRect();
      // The position counts only while something is drawn; an unseen label may wait beyond the
      // edge.
      if (seen()) {
        EXPECT_GE(at.xMin(), 0.0f) << name << " at frame " << frame;
      }
    }
    EXPECT_TRUE(whole()) << name << " once in";

    l.animator->Play(l.disable);
    driver_->RunFrames(20);
    EXPECT_FALSE(seen()) << name << " once gone";
  }
}

TEST_F(RideLookTest, TheHandsWearTheFirstGloveSetUntilALaunchHandsOverAnotherSet) {
  Load();
  game::BikeHandler* bike = game::BikeHandler::instance;
  ASSERT_NE(bike, nullptr);
  ASSERT_FALSE(bike->Hand.empty());
  auto* hands = bike->Hand.front()->GetComponent<engine::MeshRenderer>();
  // Compares texture pointers, so the hands must use the shared default texture itself and not a
  // lookalike.
  EXPECT_EQ(hands->sharedMaterial->mainTexture, content::DefaultGloveTexture());

  const engine::TexturePtr carbon =
      content::CatalogueGloveTexture(content::GarageData::Defaults().gloves[2]);
  // Set between the two loads, as the glove set is picked up when the ride is built; TearDown
  // resets it.
  game::Constant::GlovesSprite = carbon;
  Load();
  // Fetched again because the second Load destroyed the first bike together with its engine.
  hands = game::BikeHandler::instance->Hand.front()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(hands->material()->mainTexture, carbon);
}

TEST_F(RideLookTest, TheResultsWindowNamesTheRideAndShowsTheBalanceWhenItOpens) {
  game::Constant::GameMode = 1;
  game::Constant::CitySelection = 3;
  Load();
  // Changed after the scene was loaded, so the balance is right only if it is read when the window
  // opens.
  engine::Profile::SetInt(game::ProfileKeys::Coin, 1234);  // as banked just before the panel
  engine::Transform* found = GameManager::instance->GameOverPanel->transform()->Find("Window");
  ASSERT_NE(found, nullptr);
  GameObject* window = found->gameObject();
  // No frame is stepped before the texts are read, so activating the window has to fill them at
  // once.
  window->SetActive(true);
  auto* summary = window->GetComponent<game::ResultsSummary>();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->ModeText->text, "TWO WAY  -  SNOW");
  EXPECT_EQ(summary->BalanceText->text, "1234");

  // Mode and city are looked up separately and joined. The pair 9 and 7 names neither, and gives
  // plain "RIDE" instead of half a title.
  struct Case {
    int mode, city;
    const char* name;
  } cases[] = {{0, 0, "ONE WAY  -  HIGHWAY"},
               {2, 1, "TIME ATTACK  -  CITY"},
               {3, 2, "FREE RIDE  -  BEACH"},
               {9, 7, "RIDE"}};
  for (const Case& c : cases) EXPECT_EQ(game::ResultsSummary::RideName(c.mode, c.city), c.name);
}

// A pass paid at the cap keeps its "+600" and adds a MAX badge; the plate grows with the combo
// and the popups beside it keep clear of it as it does.
TEST_F(RideLookTest, ACappedPassShowsAMaxBadgeAndTheGrowingPlateKeepsThePopUpsClear) {
  GameManager& gm = Load();  // counting down: the combo is kept as set, nothing times it out
  auto* plateLook = gm.ComboLabel->gameObject()->GetComponent<game::ComboPlateLook>();
  ASSERT_NE(plateLook, nullptr);
  EXPECT_FLOAT_EQ(plateLook->ScaleFor(2), 1.0f);
  EXPECT_GT(plateLook->ScaleFor(6), plateLook->ScaleFor(3));
  EXPECT_FLOAT_EQ(plateLook->ScaleFor(100), 1.0f + plateLook->maxGrowth);

  // A long combo: the plate shows and has grown, and each popup says how much the pass paid.
  game::Constant::MaxComboVal = 600;  // the first bike's cap, as the garage hands it over
  gm.Combo_flag = true;
  gm.Combo = 9;
  gm.ComboLabel->SetEnabled(true);
  gm.ComboLabel->Play("LeftSideElementEnable");
  driver_->RunFrames(30);
  EXPECT_GT(plateLook->scale(), 1.1f);
  const engine::Rect plate =
      gm.ComboLabel->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
  struct Case {
    int points;
    bool badge;
  } cases[] = {{300, false}, {600, true}};
  for (const Case& c : cases) {
    game::ComboHandler::ShowComboPopUp(c.points);
    driver_->RunFrames(15);
    GameObject* popup = nullptr;
    for (const auto& obj : engine_->Objects())
      if (obj->name == "ComboText(Clone)" && !obj->isDestroyed() && obj->activeInHierarchy())
        popup = obj.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<engine::Text>()->text, "+" + std::to_string(c.points));
    engine::Transform* badge = popup->transform()->Find("MaxBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->gameObject()->activeSelf(), c.badge) << c.points;
    const engine::Rect at = popup->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LE(at.xMax(), plate.xMin() + 0.5f) << "beside the grown plate, not over it";
  }
}

// GAS and BRAKE light while held however they are held, and name their keys for a keyboard or a
// gamepad, never for touch.
TEST_F(RideLookTest, ThePadsLightWhileHeldAndNameTheKeysOfTheDeviceLastUsed) {
  GameManager& gm = Load();
  driver_->RunFrames(110);
  std::vector<game::PadHint*> pads;
  for (const auto& obj : engine_->Objects())
    if (auto* hint = obj->GetComponent<game::PadHint>()) pads.push_back(hint);
  ASSERT_EQ(pads.size(), 2u);
  struct Case {
    engine::Input::Device device;
    const char* gas;
    const char* brake;
  } cases[] = {{engine::Input::Device::Touch, "", ""},
               {engine::Input::Device::Keyboard, "UP / W", "DOWN / S"},
               {engine::Input::Device::Gamepad, "A / RT", "B"}};
  for (const Case& c : cases) {
    engine::Input::lastDevice = c.device;
    driver_->StepFrame();
    for (game::PadHint* pad : pads) {
      const std::string want = pad->pad == game::PadHint::Gas ? c.gas : c.brake;
      EXPECT_EQ(pad->KeyCap->activeSelf(), !want.empty());
      if (!want.empty()) {
        EXPECT_EQ(pad->KeyText->text, want);
      }
    }
  }
  driver_->SetButton("Accelerate", true);
  driver_->StepFrame();
  for (game::PadHint* pad : pads)
    EXPECT_EQ(pad->held(), pad->pad == game::PadHint::Gas) << "the key lights its pad";
  EXPECT_EQ(pads[0]->Plate->color, pads[0]->held() ? pads[0]->lit : pads[0]->idle);
  driver_->SetButton("Accelerate", false);
  gm.BreakEnter();  // a finger on BRAKE
  driver_->StepFrame();
  for (game::PadHint* pad : pads) EXPECT_EQ(pad->held(), pad->pad == game::PadHint::Brake);
}

TEST(ClockLookTest, TheClockBeatsOnlyInItsLastSecondsAndHarderAtTheEnd) {
  EXPECT_FLOAT_EQ(game::ClockLook::Beat(41.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(game::ClockLook::Beat(10.0f, 0.0f), 1.0f);
  EXPECT_GT(game::ClockLook::Beat(9.0f, 0.0f), 1.05f);
  EXPECT_GT(game::ClockLook::Beat(1.0f, 0.0f), game::ClockLook::Beat(9.0f, 0.0f));
  EXPECT_LT(game::ClockLook::Beat(9.0f, 0.6f), game::ClockLook::Beat(9.0f, 0.0f)) << "a kick";
  struct Case {
    float seconds;
    const char* label;
  } cases[] = {{0.6f, "+1 s"}, {0.2f, "+1 s"}, {1.8f, "+2 s"}, {12.4f, "+12 s"}};
  for (const Case& c : cases) EXPECT_EQ(game::ClockLook::GainLabel(c.seconds), c.label);
}

TEST(LoadingRingTest, TheRingFillsAsFarAsItsLabelSays) {
  struct Case {
    const char* label;
    float fraction;
  } cases[] = {{"0%", 0.0f}, {"17%", 0.17f},         {"90%", 0.9f}, {"100%", 1.0f},
               {"", 0.0f},   {"LOADING 45%", 0.45f}, {"250%", 1.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(game::LoadingRing::FractionOf(c.label), c.fraction, 1e-6f) << c.label;
}

}  // namespace
