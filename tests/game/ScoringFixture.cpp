/*
 * Makes scoring observable in the rideable scene. Ride hands RidingTest::BuildAndRide a callback
 * that, while the batch is open, sets the lanes, wires the HUD, installs recording game services
 * and adds trigger volumes. Tests then place cars relative to the bike with PassBeside, Touch and
 * Clear, and read the outcome from the HUD pointers, the popups and the reported achievements.
 * Ride must come before the other helpers, which use the objects it creates.
 */
#include "tests/game/ScoringFixture.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/results/AnimationEventHandle.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/BikeHandler.h"
#include "game/world/BoostHandler.h"
#include "game/world/SparkOnBike.h"
#include "game/world/TimeIncresHandler.h"
#include "game/world/TrafficCarHandle.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceHub.h"

using engine::GameObject;

namespace ridetest {

namespace {

// Signed in from the start; remembers what the game reported.
class RecordingGames : public platform::GameServices {
 public:
  // Holds a reference and not a copy, so the list has to outlive this object.
  explicit RecordingGames(std::vector<std::string>& reported) : reported_(reported) {}
  // Answers at once, inside the call, so there is no sign-in delay for a test to wait out.
  void Authenticate(Done done) override {
    if (done) done(true);
  }
  bool IsAuthenticated() const override { return true; }
  void ReportScore(std::int64_t, const std::string&, Done) override {}
  // Keeps the id alone, in call order and with repeats, so a test can notice an achievement
  // reported twice. The progress value is dropped and the callback is not called.
  void ReportProgress(const std::string& id, double, Done) override { reported_.push_back(id); }
  void LoadAchievements(AchievementsLoaded) override {}
  void ShowLeaderboardUI() override {}
  void ShowAchievementsUI() override {}

 private:
  std::vector<std::string>& reported_;
};

// At file level because the service hub owns the recorder: its reference stays valid however long
// the hub keeps it. Ride empties the list, so reports don't carry over between tests.
std::vector<std::string> gReported;

// The traffic's lanes: two on each side, clear of a bike in the middle of the road.
const std::vector<float> kOuterLanes = {-4.5f, -4.2f, 4.2f, 4.5f};
// At 2.5 the car's near side is 1.6 from the bike's centre. That is outside the contact volume,
// which reaches 0.35, but inside the near-miss zone, which reaches 2.4.
constexpr float kBesideOffset = 2.5f;  // a passing car's centre from the bike's

engine::Text* TextOn(const char* name, GameObject* parent) {
  return GameObject::Create(name, parent->transform())->AddComponent<engine::Text>();
}

engine::BoxCollider* TriggerBox(GameObject* obj, glm::vec3 center, glm::vec3 size) {
  auto* box = obj->AddComponent<engine::BoxCollider>();
  box->center = center;
  box->size = size;
  box->isTrigger = true;
  return box;
}

void EquipHud(RideObjects& ride, ScoringHud& hud) {
  game::GameManager& gm = *ride.gm;
  // Nothing is awake while the scene is being built, so it cannot be found by name yet.
  GameObject* canvas = ride.countDown->transform()->parent()->gameObject();
  hud.canvas = canvas;
  // Each read-out is stored twice: the game writes through its own field, and tests read the same
  // object through hud.
  gm.ScoreText = hud.score = TextOn("ScoreText", canvas);
  gm.DistnceText = hud.distance = TextOn("DistnceText", canvas);
  gm.BikeSpeedText = hud.bikeSpeed = TextOn("BikeSpeedText", canvas);
  gm.TimeForTimeAttacText = hud.timeAttack = TextOn("TimeForTimeAttacText", canvas);

  GameObject* high = GameObject::Create("HighSpeedLable", canvas->transform());
  gm.HighSpeedLable = hud.highSpeedLabel =
      AddAnimator(high, {"LeftSideElementEnable", "LeftSideElementDisable"});
  gm.HighSpeedText = hud.highSpeed = TextOn("HighSpeedText", high);
  GameObject* opposite = GameObject::Create("OppositeHighSpeedLable", canvas->transform());
  gm.OppositeHighSpeedLable = hud.oppositeLabel =
      AddAnimator(opposite, {"RightSideElementEnable", "RightSideElementDisable"});
  gm.OppositeHighSpeedTimeText = hud.opposite = TextOn("OppositeHighSpeedTimeText", opposite);

  GameObject* combo = GameObject::Create("ComboLabel", canvas->transform());
  gm.ComboLabel = hud.comboLabel =
      AddAnimator(combo, {"LeftSideElementEnable", "LeftSideElementDisable"});
  // Replaces the half-second clips of AddAnimator, which would end too soon for a test to read how
  // far they have played.
  for (auto& [name, clip] : hud.comboLabel->states)
    clip->length = 30.0f;  // time it plays can be read
  gm.ComboX_text = hud.comboX = TextOn("ComboX_text", combo);
  GameObject* line = GameObject::Create("ComboGreenLine", combo->transform());
  line->AddComponent<engine::Image>();
  gm.ComboGreenLine = hud.comboLine = AddAnimator(line, {"ComboGreenLineAni"});

  // The popup rises for a second, then its animation removes it.
  GameObject* popup = GameObject::CreateTemplate("ComboText");
  popup->AddComponent<engine::Text>()->text = "+0";
  engine::Animator* rise = AddAnimator(popup, {"ComboTextAnim"});
  // Lengthened before the event is added, so the event at 1.0 falls on the very end of the clip.
  rise->states["ComboTextAnim"]->length = 1.0f;
  rise->states["ComboTextAnim"]->AddEvent(1.0f, "DestroyComboText");
  popup->AddComponent<game::AnimationEventHandle>();
  gm.ComboTextTemplate = popup;
}

// Needs cars that have been through EquipCar, since their sensors are looked up by name. Build
// equips them before it runs the callback that leads here.
void EquipVolumes(RideObjects& ride) {
  for (GameObject* bike : ride.bikes) {
    GameObject* contact = GameObject::Create("BikeCollider", bike->transform());
    TriggerBox(contact, glm::vec3(0.0f, 0.75f, 0.0f), kContactVolume);
    contact->AddComponent<game::SparkOnBike>();
    GameObject* zone = GameObject::Create("DestroyCollider", bike->transform());
    zone->tag = "DestroyCollider";
    // Centred at 0.8 with a height of 1.6, the zone stands on the road. It reaches 2.4 to each
    // side and 1.5 ahead and behind.
    TriggerBox(zone, glm::vec3(0.0f, 0.8f, 0.0f), kNearMissZone);
  }
  // The nose sensor's volume covers the front of the car.
  for (GameObject* car : ride.cars)
    TriggerBox(car->transform()->Find("ComboSensor")->gameObject(), glm::vec3(0.0f, 0.2f, -0.6f),
               glm::vec3(2.0f * kCarHalf.x + 0.1f, 2.0f * kCarHalf.y, 1.2f));

  ride.boostTemplate->AddComponent<game::BoostHandler>();
  TriggerBox(ride.boostTemplate, glm::vec3(0.0f, 0.3f, 0.0f), glm::vec3(2.2f, 2.4f, 2.2f));
  TriggerBox(ride.gateTemplate, glm::vec3(0.0f), glm::vec3(6.0f));
}

}  // namespace

void ScoringTest::Ride(const RideOptions& options, const Extra& extra) {
  gReported.clear();
  BuildAndRide(options, [&](RideObjects& r) {
    // Must be set before the ride starts placing traffic. In the lane at 4.2 a car's near side is
    // 3.3 from the middle, outside the zone's 2.4, so traffic scores nothing by itself.
    r.gm->Trafiic_X_Pos = kOuterLanes;
    EquipHud(r, hud);
    platform::ServiceHub::Get().Install(std::make_unique<RecordingGames>(gReported));
    EquipVolumes(r);
    if (extra) extra(r);
  });
}

void ScoringTest::SetSpeed(float speed) { bike().BikeSpeed = speed; }

glm::vec3 ScoringTest::BikeAt() { return bike().transform()->position(); }

int ScoringTest::PassBeside(game::TrafficCarHandle& car, int maxFrames) {
  engine::Transform* t = car.transform();
  const glm::vec3 bikeAt = BikeAt();
  // The car keeps its own height. With the bike at z 100 its rear is put at 108 and its nose at
  // 112, clear of the zone, so the bike enters and leaves the sensor in a natural pass.
  t->SetPosition(glm::vec3(bikeAt.x + kBesideOffset, t->position().y, bikeAt.z + 8.0f));
  t->SetRotation(glm::quat(1, 0, 0, 0));
  // Until the whole sensor (at the car's nose, 4 ahead of its rear) is behind the zone.
  for (int frame = 1; frame <= maxFrames; ++frame) {
    Frame();
    // Both positions are read afresh each frame because both vehicles move. The whole zone length
    // of 3 is used, though only 1.5 of it lies behind the bike, which leaves a margin of 1.5
    // before the pass counts as finished.
    if (t->position().z + 2.0f * kCarHalf.z < BikeAt().z - kNearMissZone.z) return frame;
  }
  // Marks the test as failed but lets it continue, with maxFrames as the result.
  ADD_FAILURE() << "the bike never got past " << car.gameObject()->name;
  return maxFrames;
}

void ScoringTest::Touch(game::TrafficCarHandle& car, bool oncoming) {
  engine::Transform* t = car.transform();
  const glm::vec3 bikeAt = BikeAt();
  // The car's root is at the rear of its body, which runs 4 units along its forward.
  const float rear = oncoming ? bikeAt.z + kCarHalf.z : bikeAt.z - kCarHalf.z;
  // Centres the 4-unit body on the bike either way. With the bike at z 100, a car going the same
  // way has its rear at 98 and its nose at 102; an oncoming one is turned round, with its rear at
  // 102 and nose at 98.
  t->SetPosition(glm::vec3(bikeAt.x, t->position().y, rear));
  t->SetRotation(engine::Transform::Euler(glm::vec3(0.0f, oncoming ? 180.0f : 0.0f, 0.0f)));
  // A frame of 1/30 second is longer than the 0.02 physics step, so there is time for the overlap
  // to be noticed.
  Frame();
}

void ScoringTest::Clear(game::TrafficCarHandle& car) {
  engine::Transform* t = car.transform();
  t->SetPosition(glm::vec3(kOuterLanes.back(), t->position().y, BikeAt().z + 600.0f));
  t->SetRotation(glm::quat(1, 0, 0, 0));
  car.ComboFlag = true;
}

game::SparkOnBike& ScoringTest::contact() {
  // EquipVolumes adds the volume to the bike templates, so it is looked up by name under the bike
  // being ridden.
  return *bike().transform()->Find("BikeCollider")->gameObject()->GetComponent<game::SparkOnBike>();
}

std::vector<GameObject*> ScoringTest::PopUps() const {
  std::vector<GameObject*> out;
  engine::Transform* canvas = hud.canvas->transform();
  for (int i = 0; i < canvas->childCount(); ++i) {
    GameObject* child = canvas->GetChild(i)->gameObject();
    // The name with "(Clone)" picks out instances of the popup template. A popup already destroyed
    // may still be among the children, so those are left out.
    if (child->name == "ComboText(Clone)" && !child->isDestroyed()) out.push_back(child);
  }
  return out;
}

const std::vector<std::string>& ScoringTest::Reported() const { return gReported; }

}  // namespace ridetest
