// Scene 1, the garage, as built from the designer catalogue: it loads as "ShowCase" with every
// reference wired, the ride's HOME lands on it, the paint picker repaints the showroom bike under
// a finger, the showroom camera turns with a drag and zooms with a pinch within its limits, and
// the catalogue file reads cleanly while bad values are repaired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/data/GarageData.h"
#include "content/data/RideData.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/garage/GarageScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/CameraController.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "tests/content/SceneTest.h"

namespace {

using game::Constant;
using game::ShowCaseHandler;

// The scenario tests share this fixture. They drive the game through script text given to Run, or
// through driver_ when they need two fingers or single frames, then read the results from the live
// handler. The helpers place touches relative to a widget's current rect, so a moved panel does
// not invalidate them.
class GarageSceneTest : public contenttest::SceneTest {
 protected:
  // Looks the handler up on each call, so it follows the current scene. It dereferences the
  // pointer without a check, so it may be used only while the garage is loaded.
  static ShowCaseHandler& H() { return *ShowCaseHandler::instance; }
  // A point of a UI element's screen rect, as screen fractions for `touch X Y`.
  static glm::vec2 Fraction(const engine::GameObject* obj, glm::vec2 at) {
    // The point (0, 0) to (1, 1) spans the rect, and larger values land outside it. With x 100 and
    // width 200, an at.x of 1.4 gives pixel 380, or about 0.297 on a screen 1280 wide.
    const engine::Rect r = obj->GetComponent<engine::RectTransform>()->ScreenRect();
    return glm::vec2((r.x + r.width * at.x) / engine::Screen::width,
                     (r.y + r.height * at.y) / engine::Screen::height);
  }
  // The trailing newline completes the script line, so further commands can be appended directly.
  static std::string Touch(glm::vec2 f) {
    return "touch " + std::to_string(f.x) + " " + std::to_string(f.y) + "\n";
  }
  engine::Color ShownPaint() {
    // Reads the colour the renderer actually draws on the selected bike's first body part, so a
    // paint that was stored but never applied would not pass.
    engine::GameObject* part = H().AllBike[static_cast<size_t>(H().bikeIndex)].BodyParts[0];
    return part->GetComponent<engine::MeshRenderer>()->drawnColor();
  }
};

TEST_F(GarageSceneTest, BuildsAsSceneOneWithTheCatalogueAndEveryPanelWired) {
  Run("load 1\nframes 2");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kGarageSceneName);
  ASSERT_NE(ShowCaseHandler::instance, nullptr);
  ShowCaseHandler& h = H();
  const content::GarageData data = content::LoadGarageData();
  ASSERT_EQ(h.AllBike.size(), 6u);
  ASSERT_EQ(h.AllGloves.size(), data.gloves.size());
  EXPECT_GE(h.AllGloves.size(), 4u);
  EXPECT_EQ(h.AllCity.size(), 4u);
  EXPECT_EQ(h.AllWay.size(), 4u);
  for (size_t i = 1; i < h.AllBike.size(); ++i)
    EXPECT_GT(h.AllBike[i].Require_Coin, h.AllBike[i - 1].Require_Coin) << "prices rise";
  for (const auto& g : h.AllGloves) EXPECT_NE(g.gloves, nullptr) << "each set has its texture";
  EXPECT_EQ(h.BtnSprite.size(), 7u);
  EXPECT_EQ(h.SelectedBtnImg.size(), 3u);
  // Every state the controller plays exists on its animator.
  auto has = [](engine::GameObject* obj, const char* state) {
    auto* a = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    return a && a->HasState(state);
  };
  EXPECT_TRUE(has(h.NextPreviousBtnPanel, "NextPreviousBtnEnableAnim"));
  EXPECT_TRUE(has(h.BottomPanel_ShowRoom, "BottomPanelEnAbleAnim"));
  EXPECT_TRUE(has(h.BottomPanel_StartScreen, "BottomPanelDisAbleAnim"));
  EXPECT_TRUE(has(h.BikeUpgradedPanel, "BikeUpgradePanelEnableAnim"));
  EXPECT_TRUE(has(h.GlovesPanel, "BikeUpgradePanelDisableAnim"));
  EXPECT_TRUE(has(h.ColorPickeForBody->gameObject(), "ColorPickerEnableAnim"));
  EXPECT_TRUE(has(h.StartBike, "startBikeAnim"));
  EXPECT_TRUE(has(h.SelectionBG, "CitySelectionFadeEnable"));
  EXPECT_TRUE(has(h.WaySelectionPanel, "CitySelectionPanelEnable"));
  EXPECT_TRUE(has(h.CitySelectionPanel, "CitySelectionPanelDisable"));
  EXPECT_TRUE(has(h.NotEnoughCoinPanel, "PopUpEnableAnim"));
  EXPECT_TRUE(has(h.PopUpBackImage, "BackImageFadeEnable"));
  EXPECT_TRUE(has(h.PurchaseColor_Panel, "PopUpDisableAnim"));
  EXPECT_TRUE(has(h.AllGloves[1].BuyBtn, "GlovesBuyBtnEnable"));
  // The three survivors are here, and nothing was missing on the way.
  EXPECT_NE(engine::GameObject::Find("SoundManager"), nullptr);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GarageSceneTest, HomeFromTheRideComesBackToTheGarage) {
  // The profile values are stored before the ride loads, so the garage can only show them by
  // reading them back from the profile.
  Run(R"(
    set string _FirstTimeStartGme _NotFirstTime
    set int Coin_ 777
    set float level 3.5
    load 2
    seconds 2
    call GameManager ClickOnHomeBtn
    frames 150
  )");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), content::kGarageSceneIndex);
  EXPECT_FALSE(engine::SceneManager::IsLoading());
  ASSERT_NE(ShowCaseHandler::instance, nullptr);
  EXPECT_EQ(H().CoinText->text, "777");
  // Level is one number: the whole part goes to the text and the fraction to the bar, so 3.5 shows
  // as "3" with the bar at 0.5.
  EXPECT_EQ(H().LevelText->text, "3");
  EXPECT_FLOAT_EQ(H().LevelFillImage->fillAmount(), 0.5f);
}

// The free ride is the fourth way, there from the first visit: a click on its card, or the keys
// (the first shows the focus on NEXT, two steps right reach the last card), choose it, and NEXT
// hands the ride mode 3.
TEST_F(GarageSceneTest, TheFreeRideIsOfferedFromTheStartToTheMouseAndTheKeys) {
  const std::string open = R"(
    load 1
    frames 2
    click Canvas/BottomPanel_StartScreen/PlayBtn
    frames 25
  )";
  for (const char* choose : {"click Canvas/WaySelectionPanel/Window/Way3",
                             "key Up\nkey Right\nkey Right\nkey Return\nframes 2"}) {
    SCOPED_TRACE(choose);
    Run(open + choose);
    EXPECT_EQ(H().WaySlectionIndex, 3);
    Run("click Canvas/WaySelectionPanel/Window/NextBtn\nframes 2");
    EXPECT_EQ(Constant::GameMode, 3);
  }
}

// The whole launch from the start screen: way 1, next, environment 3 bought and then played; the
// loading label counts whole percentages and the ride starts on the chosen bike in its paint, with
// the worn gloves on the rider's hands, in two-way traffic in the snow.
TEST_F(GarageSceneTest, PlayLaunchesTheRideOnTheChosenBikeModeAndEnvironment) {
  Run(R"(
    set string _FirstTimeStartGme _NotFirstTime
    set int Coin_ 200000
    set float level 36
    set int Bike_Lock_3 1
    set int SelectedBike 3
    set string Bike_3_Body_Color 0.1 0.8 0.3 1
    set int Gloves_Unlock_2 1
    set int GlovesIndex 2
    load 1
    frames 2
    click Canvas/BottomPanel_StartScreen/PlayBtn
    frames 15
    click Canvas/WaySelectionPanel/Window/Way1
    click Canvas/WaySelectionPanel/Window/NextBtn
    frames 15
    click Canvas/CitySelectionPanel/Window/City3
    click Canvas/CitySelectionPanel/Window/PlayBtnOnCitySelection
  )");
  EXPECT_EQ(engine::Profile::GetInt("City_3", 0), 1) << "bought";
  EXPECT_EQ(engine::Profile::GetInt("Coin_", 0), 200000 - H().AllCity[3].RequireCoin);
  EXPECT_FALSE(H().LoadingScreen->activeSelf()) << "buying does not launch";
  Run("click Canvas/CitySelectionPanel/Window/PlayBtnOnCitySelection\nframes 1");
  ASSERT_TRUE(H().LoadingScreen->activeSelf());
  EXPECT_EQ(Constant::GameMode, 1);
  EXPECT_EQ(Constant::CitySelection, 3);
  EXPECT_EQ(Constant::bikeIndex, 3);
  EXPECT_EQ(Constant::BikeBodyColor, engine::Color(0.1f, 0.8f, 0.3f, 1.0f));
  EXPECT_EQ(Constant::GlovesSprite, H().AllGloves[2].gloves);
  std::vector<std::string> labels;
  for (int i = 0; i < 60 && engine::SceneManager::ActiveSceneIndex() == 1; ++i) {
    if (ShowCaseHandler::instance) labels.push_back(H().LoadingText->text);
    driver_->StepFrame();
  }
  ASSERT_FALSE(labels.empty());
  for (const std::string& l : labels) {
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), '%');
    EXPECT_EQ(l.find('.'), std::string::npos) << l;
  }
  Run("frames 30");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 2);
  engine::GameObject* bike = engine::GameObject::FindWithTag("Bike");
  ASSERT_NE(bike, nullptr);
  EXPECT_NE(bike->name.find("Trail"), std::string::npos) << bike->name;
  const auto* body =
      bike->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(body->drawnColor(), engine::Color(0.1f, 0.8f, 0.3f, 1.0f));
  const auto* hands = bike->transform()
                          ->Find("HandleBar/Hands")
                          ->gameObject()
                          ->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(hands->drawnMaterial(), nullptr);
  EXPECT_EQ(hands->drawnMaterial()->mainTexture, Constant::GlovesSprite);
}

TEST_F(GarageSceneTest, DraggingInThePickerRepaintsTheBikeAndMakesThePaintBuyable) {
  // The frames after each click let the panels move into place before their screen rects are used
  // for touches.
  Run("load 1\nframes 2\ncall ShowCaseHandler ClickOnShowRoom\nframes 20\n"
      "call ShowCaseHandler ClickOnBodyColor\nframes 20");
  ASSERT_FALSE(H().flag_BodyColor);
  // The paint cannot be bought until it differs from the owned one, and the drag below must enable
  // the button.
  EXPECT_FALSE(H().PurchaseColor_btn->interactable);
  const engine::Color owned = H().AllBike[static_cast<size_t>(H().bikeIndex)].Default_BodyColor;
  engine::GameObject* square =
      H().ColorPickeForBody->transform()->Find("SaturationValue")->gameObject();
  engine::GameObject* hue = H().ColorPickeForBody->transform()->Find("Hue")->gameObject();

  // Hue at half the strip: cyan in the square's corner; then the square's upper right corner.
  Run(Touch(Fraction(hue, {0.5f, 0.5f})) + "frames 1\n" + Touch(Fraction(hue, {0.5f, 0.5f})) +
      "frames 1\nuntouch\nframes 1");
  // Hue runs from 0 to 6 along the strip, so its middle is 3, which is cyan.
  EXPECT_NEAR(H().ColorPickeForBody->Hue(), 3.0f, 0.05f);
  // The touch starts inside the square and moves 40 percent beyond its far corner. The picker must
  // keep hold of the finger and clamp to full saturation and value, which with hue 3 gives (0, 1,
  // 1).
  Run(Touch(Fraction(square, {0.999f, 0.999f})) + "frames 1\n" +
      Touch(Fraction(square, {1.4f, 1.4f})) + "frames 1\nuntouch\nframes 1");
  const engine::Color shown = ShownPaint();
  EXPECT_NE(shown, owned);
  EXPECT_NEAR(shown.r, 0.0f, 0.03f);
  EXPECT_NEAR(shown.g, 1.0f, 0.03f);
  EXPECT_NEAR(shown.b, 1.0f, 0.03f);
  EXPECT_TRUE(H().PurchaseColor_btn->interactable);
  EXPECT_FALSE(H().ColorPickeForBody->Dragging());

  // Down to the square's lower edge: black, whatever the hue.
  Run(Touch(Fraction(square, {0.5f, 0.001f})) + "frames 1\nuntouch\nframes 1");
  // The conversion to vec3 drops alpha, which would otherwise add to the length of a black paint.
  EXPECT_NEAR(glm::length(glm::vec3(ShownPaint())), 0.0f, 0.03f);

  // Closing the picker puts the owned paint back.
  Run("call ShowCaseHandler ClickOnClose_ColorPicker\nframes 1");
  EXPECT_EQ(ShownPaint(), owned);
}

TEST(PaintSelectorSetup, ReadsColoursIntoHueSaturationAndValue) {
  struct Case {
    engine::Color c;
    float h, s, v;
  };
  // Grey has no hue and reports 0. Cyan ties green with blue, and either branch gives 3. The last
  // row has red on top with green minus blue at -0.5, which must wrap to 5.5 instead of staying
  // negative.
  const Case cases[] = {{{1, 0, 0, 1}, 0, 1, 1},
                        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
                        {{0, 1, 1, 1}, 3, 1, 1},
                        {{1, 0, 0.5f, 1}, 5.5f, 1, 1}};
  for (const Case& c : cases) {
    // Starts at -1, which no case expects, so an output left unwritten is caught.
    float h = -1, s = -1, v = -1;
    game::PaintSelector::RGBToHSV(c.c, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
  }
}

TEST_F(GarageSceneTest, ShowroomCameraTurnsWithADragAndZoomsWithAPinchWithinItsLimits) {
  Run("load 1\nframes 2");
  auto* rig = H().ShowRoomCamera->GetComponent<game::CameraController>();
  ASSERT_NE(rig, nullptr);
  const float fov = rig->cam->fieldOfView;
  const float yaw = rig->transform()->localEulerAngles().y;
  // The rig must not turn by itself until the showroom is opened.
  Run("frames 10");
  EXPECT_FLOAT_EQ(rig->transform()->localEulerAngles().y, yaw) << "still on the start screen";

  Run("call ShowCaseHandler ClickOnShowRoom\nframes 20");
  // A drag from the middle of the stage, well away from the panels.
  const float before = rig->transform()->localEulerAngles().y;
  // The finger moves only sideways, with y fixed at 0.62, and takes three frames plus ten idle
  // ones, the 13 used below.
  Run("touch 0.5 0.62\nframes 1\ntouch 0.6 0.62\nframes 1\ntouch 0.7 0.62\nframes 1\nuntouch\n"
      "frames 10");
  const float turned = rig->transform()->localEulerAngles().y;
  // 15 degrees a second for 13 frames at 30 a second is 6.5 degrees, so the drag has to add more
  // than 5 on top of that.
  const float idle = 15.0f * 13.0f / 30.0f;  // the turntable's own turn meanwhile
  // Adding 360 before the remainder handles a yaw that wraps: from 350 to 10 the difference is
  // -340, which becomes 20.
  EXPECT_GT(std::fmod(turned - before + 360.0f, 360.0f), idle + 5.0f);

  // Fingers coming together zoom out, never past 75; spreading zooms in, never below 45.
  const int a = driver_->HoldTouch({400, 360});
  const int b = driver_->HoldTouch({880, 360});
  // The gap shrinks from 480 pixels to 90 and the fingers never cross, so the pinch keeps one
  // direction.
  for (int i = 0; i < 40; ++i) {
    driver_->MoveTouch(a, {400.0f + 5.0f * i, 360});
    driver_->MoveTouch(b, {880.0f - 5.0f * i, 360});
    driver_->StepFrame();
  }
  EXPECT_GT(rig->cam->fieldOfView, fov);
  EXPECT_LE(rig->cam->fieldOfView, game::CameraController::kMaxFieldOfView);
  // Starts with the fingers 80 pixels apart, close to where the last loop left them, and spreads
  // them to 870. That is far enough to reach the lower limit exactly.
  for (int i = 0; i < 80; ++i) {
    driver_->MoveTouch(a, {600.0f - 5.0f * i, 360});
    driver_->MoveTouch(b, {680.0f + 5.0f * i, 360});
    driver_->StepFrame();
  }
  EXPECT_FLOAT_EQ(rig->cam->fieldOfView, game::CameraController::kMinFieldOfView);
  // Both fingers are lifted and a frame is run so that the release is processed before the scene
  // is torn down.
  driver_->LiftTouch(a);
  driver_->LiftTouch(b);
  driver_->StepFrame();
}

TEST_F(GarageSceneTest, ADragThatStartsOnAButtonDoesNotTurnTheCamera) {
  Run("load 1\nframes 2\ncall ShowCaseHandler ClickOnShowRoom\nframes 20");
  auto* rig = H().ShowRoomCamera->GetComponent<game::CameraController>();
  engine::GameObject* next = engine::GameObject::Find("NextBtn");
  ASSERT_NE(next, nullptr);
  Run(Touch(Fraction(next, {0.5f, 0.5f})) +
      "frames 1\ntouch 0.2 0.6\nframes 1\ntouch 0.1 0.6\n"
      "frames 1\nuntouch\nframes 1");
  // The showroom turntable moves the yaw without any touch, so the test looks at the drag's own
  // value, which stays 0 if the press on the button claimed the finger.
  EXPECT_FLOAT_EQ(rig->_xRotation, 0.0f);
}

TEST(GarageData, TheShippedCatalogueReadsCleanlyAndTheRideReadsTheSameBikes) {
  std::vector<std::string> lines;
  // The callback refers to the local list, so it must be removed before the list goes out of
  // scope. The line arrives as a view and is copied to be kept.
  engine::Log::SetCapture([&](engine::Log::Level level, std::string_view line) {
    if (level >= engine::Log::Level::Warn) lines.emplace_back(line);
  });
  const content::GarageData d = content::LoadGarageData();
  const content::RideData ride = content::LoadRideData();
  engine::Log::SetCapture({});
  EXPECT_TRUE(lines.empty()) << lines.front();
  ASSERT_EQ(d.bikes.size(), 6u);
  // A lock of 1 means available, not locked: the first bike and the first environment can be used
  // from the start.
  EXPECT_EQ(d.bikes[0].lock, 1);
  EXPECT_EQ(d.gloves[0].owned, 1);
  EXPECT_EQ(d.environments[0].lock, 1);
  ASSERT_EQ(ride.bikes.size(), d.bikes.size());
  for (size_t i = 0; i < d.bikes.size(); ++i) {
    EXPECT_EQ(ride.bikes[i].name, d.bikes[i].name);
    // The garage describes a stat as a base with upgrade steps, while the ride data holds one
    // number, which must be that base.
    EXPECT_EQ(ride.bikes[i].maxSpeed, d.bikes[i].maxSpeed.base);
    EXPECT_EQ(ride.bikes[i].comboMultiplier, d.bikes[i].comboMultiplier);
  }
}

// Every price, level and step is range-checked as it loads, named with its file and the value
// kept instead: a negative price would pay the buyer and overflow the balance.
TEST(GarageData, PricesLevelsAndStepsOutsideTheirRangeKeepTheBuiltInValues) {
  const content::GarageData def = content::GarageData::Defaults();
  const struct {
    const char* json;
    const char* says;
  } cases[] = {
      {R"({"bikes": [{"maxSpeed": {"coins": [300, -2147483647, 800, 1200, 1800]}}]})",
       "'bikes[0].maxSpeed.coins[1]' is -2147483647, outside 0 to 100000000; keeping the "
       "built-in [300, 600, 900, 1200, 1500]"},
      {R"({"bikes": [{"braking": {"levels": [1, 2, 3, 99999]}}]})",
       "'bikes[0].braking.levels[3]' is 99999, outside 0 to 1000"},
      {R"({"bikes": [{"handling": {"steps": [3, -4, 4, 5]}}]})",
       "'bikes[0].handling.steps[1]' is -4, outside 0 to 1000"},
      {R"({"bikes": [{"requireCoin": -5}]})", "'bikes[0].requireCoin' is -5, outside 0 to"},
      {R"({"bikes": [{"requireLevel": -1}]})", "'bikes[0].requireLevel' is -1, outside 0 to 1000"},
      {R"({"gloves": [{"price": -800}]})", "'gloves[0].price' is -800, outside 0 to"},
      {R"({"environments": [{"price": -3000}]})", "'environments[0].price' is -3000, outside 0"},
      {R"({"environments": [{"level": 5000}]})", "'environments[0].level' is 5000, outside 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> lines;
    engine::Log::SetCapture([&](engine::Log::Level level, std::string_view line) {
      if (level >= engine::Log::Level::Warn) lines.emplace_back(line);
    });
    const content::GarageData d = content::ParseGarageData(c.json, "garage.json");
    engine::Log::SetCapture({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(garage.json)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    const content::GarageBike& b = d.bikes[0];
    EXPECT_EQ(b.maxSpeed.coins, def.bikes[0].maxSpeed.coins);
    EXPECT_EQ(b.braking.levels, def.bikes[0].braking.levels);
    EXPECT_EQ(b.handling.steps, def.bikes[0].handling.steps);
    EXPECT_EQ(b.requireCoin, def.bikes[0].requireCoin);
    EXPECT_EQ(b.requireLevel, def.bikes[0].requireLevel);
    EXPECT_EQ(d.gloves[0].price, def.gloves[0].price);
    EXPECT_EQ(d.environments[0].price, def.environments[0].price);
    EXPECT_EQ(d.environments[0].level, def.environments[0].level);
  }
}

TEST(GarageData, BadValuesAreRepairedWithAWarningNamingThem) {
  struct Case {
    const char* what;
    const char* json;
  };
  const Case cases[] = {
      {"more steps than described",
       R"({"bikes": [{"maxSpeed": {"maxCount": 4, "steps": [1], "coins": [1], "levels": [1]}}]})"},
      {"negative start count", R"({"bikes": [{"braking": {"count": -2}}]})"},
      {"a pattern nobody draws", R"({"gloves": [{"pattern": "zebra"}]})"},
      {"wrong type", R"({"lastBikeMaxSpeed": "fast"})"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    engine::Log::SetCapture([&](engine::Log::Level level, std::string_view line) {
      if (level >= engine::Log::Level::Warn) lines.emplace_back(line);
    });
    const content::GarageData d = content::ParseGarageData(c.json, "test");
    engine::Log::SetCapture({});
    EXPECT_FALSE(lines.empty()) << c.what;
    for (const auto& b : d.bikes)
      for (const content::StatSpec* s : {&b.maxSpeed, &b.acceleration, &b.handling, &b.braking}) {
        EXPECT_LE(static_cast<size_t>(s->maxCount), s->steps.size()) << c.what;
        EXPECT_GE(s->count, 0) << c.what;
        EXPECT_LE(s->count, s->maxCount) << c.what;
      }
    EXPECT_EQ(d.environments.size(), 4u);
    EXPECT_EQ(d.ways.size(), 4u);
  }
}

}  // namespace
