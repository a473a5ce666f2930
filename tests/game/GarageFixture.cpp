#include "tests/game/GarageFixture.h"

#include "app/startup/ServiceStartup.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ObjectColor.h"
#include "game/garage/ShowCaseHandler.h"

namespace garagetest {

namespace {

using engine::GameObject;
using Bike = ShowCaseHandler::BikeDetails;

engine::Text* Label(const std::string& name) {
  return GameObject::Create(name)->AddComponent<engine::Text>();
}
// With `faced` the button also gets a child named Face with an Image of its own. The Image on the
// button's own object is the one tests read to see which look the button wears.
engine::Button* Btn(const std::string& name, bool faced = false) {
  GameObject* obj = GameObject::Create(name);
  obj->AddComponent<engine::RectTransform>();
  obj->AddComponent<engine::Image>();
  if (faced) GameObject::Create("Face", obj->transform())->AddComponent<engine::Image>();
  return obj->AddComponent<engine::Button>();
}
engine::Image* Img(const std::string& name) {
  return GameObject::Create(name)->AddComponent<engine::Image>();
}

// The renderer is what PaintOf reads back, and the part itself is what tests send a colour message
// to, so both sit on one object.
GameObject* PaintedPart(const std::string& name) {
  GameObject* part = GameObject::Create(name);
  auto* r = part->AddComponent<engine::MeshRenderer>();
  r->sharedMaterial = engine::Material::Create("Paint", engine::Color(1.0f));
  part->AddComponent<game::ObjectColor>();
  return part;
}

// Steps of `count` entries, the first with `amount`, priced and levelled from `price`/`level`.
void Steps(std::vector<int>& amounts, std::vector<int>& coins, std::vector<int>& levels, int count,
           int amount, int price, int level) {
  // Entries are appended, so the three vectors must start empty to line up by step. With count 3,
  // amount 10, price 100 and level 2 the amounts are 10, 10, 10, the coins 100, 200, 300 and the
  // levels 2, 3, 4.
  for (int i = 0; i < count; ++i) {
    amounts.push_back(amount);
    coins.push_back(price * (i + 1));
    levels.push_back(level + i);
  }
}

Bike MakeBike(int id, int lock, float speed, float acce, float handling, float braking) {
  Bike b;
  b.Bike_id = id;
  b.Lock = lock;
  b.Bike_MaxSpeed_Default = speed;
  b.Bike_Accelaration_Default = acce;
  b.Bike_Handling_Default = handling;
  b.Bike_Braking_Default = braking;
  // Each maximum count matches the number of entries Steps adds for that statistic. Change one and
  // the other has to follow, or the count and the vectors disagree.
  b.Bike_MaxSpeed_upgrade_Max_count = 3;
  Steps(b.MaxSpeed_UpgradeValue, b.MaxSpeed_UpgradeValue_Coin, b.MaxSpeed_Require_Level, 3, 10, 100,
        2);
  b.Bike_Accelaration_upgrade_Max_count = 2;
  Steps(b.Accelaration_UpgradeValue, b.Accelaration_UpgradeValue_Coin, b.Accelaration_Require_Level,
        2, 5, 100, 1);
  b.Bike_Handling_upgrade_Max_count = 2;
  Steps(b.Handling_UpgradeValue, b.Handling_UpgradeValue_Coin, b.Handling_Require_Level, 2, 5, 100,
        1);
  b.Bike_Braking_upgrade_Max_count = 0;  // nothing on offer
  b.Default_BodyColor = engine::Color(0.8f, 0.1f, 0.1f, 1.0f);
  b.Camera_Height = 0.7f;
  b.Camera_Offset = glm::vec3(0, 1, 1.2f);
  b.Camera_Distance = 1.7f;
  b.Camera_x_angle = 14.0f;
  b.ComboMultiplier = 2;
  return b;
}

}  // namespace

void GarageFixture::SetUp() {
  // A profile or constants left by an earlier test would change this one's starting state, so both
  // are reset before the engine and its services come up.
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  // Installed before the engine exists, so lines logged while the services start are collected
  // too.
  engine::Log::SetCapture([this](engine::Log::Level level, std::string_view line) {
    // Warnings and anything more severe share one list, while the second list takes the Info level
    // alone.
    if (level >= engine::Log::Level::Warn) warnings.emplace_back(line);
    if (level == engine::Log::Level::Info) infos.emplace_back(line);
  });
  engine_ = std::make_unique<engine::Engine>();
  app::StartServices(*engine_);
  driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
}

void GarageFixture::TearDown() {
  // The capture holds a pointer to this fixture, so it is removed before anything is torn down.
  engine::Log::SetCapture({});
  // The driver was built on a reference to the engine and therefore goes first.
  driver_.reset();
  engine_.reset();
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
}

void GarageFixture::Build(const std::function<void(ShowCaseHandler&)>& tweak) {
  h_ = GameObject::Create("ShowCaseHandler")->AddComponent<ShowCaseHandler>();
  ShowCaseHandler& h = *h_;
  // Bike 0: owned, base speed 120.7. Bike 1: not owned. Bike 2: id 7, not owned.
  h.AllBike = {MakeBike(0, 1, 120.7f, 80, 60, 35), MakeBike(1, 0, 200, 84, 70, 38),
               MakeBike(7, 0, 230, 80, 60, 35)};
  h.AllBike[1].Require_Level = 2;
  h.AllBike[1].Require_Coin = 1000;
  h.AllBike[2].Require_Level = 3;
  h.AllBike[2].Require_Coin = 2000;
  for (size_t i = 0; i < h.AllBike.size(); ++i) {
    h.AllBike[i].BikeObj = GameObject::Create("Bike" + std::to_string(i));
    h.AllBike[i].BodyParts = {PaintedPart("Body" + std::to_string(i))};
    ShowCaseHandler::StartBikeDetails s;
    s.Bike = GameObject::Create("StartBike" + std::to_string(i));
    s.BodyParts = {PaintedPart("StartBody" + std::to_string(i))};
    h.startBike.push_back(s);
  }
  for (int g = 0; g < 3; ++g) {
    ShowCaseHandler::Gloves gl;
    gl.LockOrUnLock = g == 0 ? 1 : 0;
    gl.RequireCoin = 300 * g;
    gl.gloves = engine::Texture::Create("Gloves" + std::to_string(g), 2, 2);
    gl.Lock = GameObject::Create("GlovesLock" + std::to_string(g));
    gl.OutLine = GameObject::Create("GlovesOutline" + std::to_string(g));
    gl.CoinText = Label("GlovesCoin" + std::to_string(g));
    gl.BuyText = Label("GlovesBuy" + std::to_string(g));
    gl.WornTag = GameObject::Create("GlovesWorn" + std::to_string(g));
    h.AllGloves.push_back(gl);
  }
  for (int c = 0; c < 4; ++c) {
    ShowCaseHandler::CitSelectionDetails city;
    city.Lock = c == 0 ? 1 : 0;
    city.RequireCoin = 1000 * c;
    city.RequireLevel = 1 + c;
    city.OutLine = GameObject::Create("CityOutline" + std::to_string(c));
    city.LockObj = GameObject::Create("CityLock" + std::to_string(c));
    city.RequireLevelObj = GameObject::Create("CityLevel" + std::to_string(c));
    h.AllCity.push_back(city);
  }
  h.AllWay.resize(3);
  for (auto& way : h.AllWay) way.OutLine = GameObject::Create("WayOutline");

  h.LevelText = Label("LevelText");
  h.CoinText = Label("CoinText");
  h.LevelFillImage = Img("LevelFill");
  h.NextBtnOn_ShowRoom = Btn("NextBtnOn_ShowRoom", true);
  h.BtnPanel_ShowRoom = GameObject::Create("BtnPanel_ShowRoom");
  h.RequireCoinPanel_ShowRoom = GameObject::Create("RequireCoinPanel_ShowRoom");
  h.Bike_require_Level_text = Label("RequireLevel");
  h.Bike_require_Coin_text = Label("RequireCoin");
  for (int i = 0; i < 3; ++i) h.SelectedBtnImg.push_back(Img("Highlight" + std::to_string(i)));
  for (int i = 0; i < 7; ++i)
    h.BtnSprite.push_back(engine::Sprite::Create("Look" + std::to_string(i), nullptr));
  for (engine::Text** t : {&h.MaxSpeedText,
                           &h.MaxSpeedText_upgrade,
                           &h.AccelarationText,
                           &h.AccelarationText_upgrade,
                           &h.HandlingText,
                           &h.HandlingText_upgrade,
                           &h.BrakingText,
                           &h.BrakingText_upgrade,
                           &h.Maxspeed_Coin_text,
                           &h.Accelaration_Coin_text,
                           &h.Handling_Coin_text,
                           &h.Braking_Coin_text,
                           &h.Maxspeed_upgradedCount_text,
                           &h.Accelaration_upgradedCount_text,
                           &h.Handling_upgradedCount_text,
                           &h.Braking_upgradedCount_text,
                           &h.Maxspeed_Require_text,
                           &h.Accelaration_Require_text,
                           &h.Handling_Require_text,
                           &h.Braking_Require_text,
                           &h.NotEnoughCoinPanel_Text,
                           &h.NotEnoughCoinPanel_LevelText,
                           &h.OneWay_highScoreText,
                           &h.TwoWay_highScoreText,
                           &h.TimeAttack_highScoreText,
                           &h.LoadingText})
    *t = Label("Label");
  for (engine::Image** i :
       {&h.MaxSpeed_DefaultProgress_upgrade, &h.MaxSpeed_UpdatedProgress_upgrade,
        &h.Accelaration_DefaultProgress_upgrade, &h.Accelaration_UpdatedProgress_upgrade,
        &h.Handling_DefaultProgress_upgrade, &h.Handling_UpdatedProgress_upgrade,
        &h.Braking_DefaultProgress_upgrade, &h.Braking_UpdatedProgress_upgrade})
    *i = Img("Bar");
  for (GameObject** o :
       {&h.MaxSpeed_Require_Level_panel, &h.MaxSpeed_Updraded_panel,
        &h.Accelaration_Require_Level_panel, &h.Accelaration_Updraded_panel,
        &h.Handling_Require_Level_panel, &h.Handling_Updraded_panel, &h.Braking_Require_Level_panel,
        &h.Braking_Updraded_panel, &h.LoadingScreen, &h.NotEnoughCoinPanel_CoinIcon,
        &h.NotEnoughCoinPanel_LevelIcon})
    *o = GameObject::Create("Badge");
  h.LoadingScreen->SetActive(false);
  h.NotEnoughCoinPAnel_Yes_Btn = Btn("Yes");
  h.NotEnoughCoinPAnel_No_Btn = Btn("No");
  h.PurchaseColor_btn = Btn("PurchaseColor_btn");
  h.PlayBtnOnCitySelection = Btn("PlayBtnOnCitySelection");
  h.LastBikeMaxSpeed = 300.0f;
  if (tweak) tweak(h);
  Frames(1);
}

// `bike` is a position in AllBike, not a bike id: the bike with id 7 is reached with 2.
engine::Color GarageFixture::PaintOf(int bike) {
  GameObject* part = H().AllBike[static_cast<size_t>(bike)].BodyParts[0];
  return part->GetComponent<engine::MeshRenderer>()->drawnColor();
}

}  // namespace garagetest
