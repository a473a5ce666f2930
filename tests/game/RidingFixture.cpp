/*
 * Runs a ride scene through the engine loop for tests. SetUp fixes the global state and captures
 * the log, Build assembles the scene inside one engine batch, and the frame helpers then step it
 * at a fixed length. Build or BuildAndRide has to come first, since the engine, the ride pointers
 * and the control widgets are filled there. Cars and the line counters read back what the running
 * scene holds or has logged.
 */
#include "tests/game/RidingFixture.h"

#include <algorithm>
#include <cmath>

#include "app/startup/ServiceStartup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/profile/Profile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/ComboHandler.h"
#include "game/world/TrafficCarHandle.h"

using engine::GameObject;

namespace ridetest {

void RidingTest::SetUp() {
  // Profile, constants, random generator and log capture are global and outlive a single engine,
  // so each test starts by putting them in a known state. The fixed seed makes random draws repeat
  // from run to run.
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  engine::Random::Seed(3);
  engine::Log::SetCapture(
      [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
}

void RidingTest::TearDown() {
  // The capture writes into this fixture's lines, so it must be gone before the fixture is.
  // Dropping it first also keeps whatever the engine logs while being destroyed out of the record.
  engine::Log::SetCapture({});
  engine_.reset();
  game::Constant::ResetToInitialValues();
}

void RidingTest::Build(const RideOptions& options, const Extra& extra) {
  // The old engine goes before the new one is made. A plain assignment would construct the second
  // while the first still existed.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  app::StartServices(*engine_);
  engine::RenderSettings::skybox = engine::Material::Create("Sky");
  engine_->BeginBatch();
  ride = BuildRide(options);
  for (GameObject* b : ride.bikes) b->AddComponent<engine::Rigidbody>();
  for (GameObject* c : ride.cars) EquipCar(c);
  ride.camera->AddComponent<engine::Camera>();

  // The control widgets the scheme switches between.
  game::GameManager& g = *ride.gm;
  GameObject* canvas = ride.countDown->transform()->parent()->gameObject();
  dropdown = g.ControlBtn->AddComponent<engine::Dropdown>();
  dropdown->options = {"TILT", "BUTTON"};
  dropdown->captionText = ride.controlCaption;
  g.Controle_DropDown = dropdown;
  GameObject* brake = GameObject::Create("BreakBtn", canvas->transform());
  brakeButton = brake->AddComponent<engine::RectTransform>();
  g.BreakBtn = brake;
  steeringPanel = GameObject::Create("LeftRightControlPanle", canvas->transform());
  g.LeftRightControlPanle = steeringPanel;
  // Runs last inside the batch, so a test can change anything wired above before the scene starts.
  if (extra) extra(ride);
  engine_->EndBatch();
}

void RidingTest::BuildAndRide(const RideOptions& options, const Extra& extra) {
  // Written before Build so that the value is in place when the scene first runs.
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             game::ProfileKeys::NotFirstTimeValue);
  Build(options, extra);
  // Gives up after 200 frames, about 6.7 seconds. The assertion below then fails the test, but
  // returns only from this helper, not from the test body that called it.
  for (int i = 0; i < 200 && ride.gm->presentstate != game::GameManager::PlayerStates::move; ++i)
    Frame();
  ASSERT_EQ(ride.gm->presentstate, game::GameManager::PlayerStates::move);
}

void RidingTest::Frame() {
  engine::Input::NewFrame();
  engine_->Frame(kFrame);
}

void RidingTest::Key(const std::string& button, bool down) {
  engine::Input::NewFrame();
  // The button changes between NewFrame and the engine's frame, so this very frame sees it.
  engine::Input::SetButton(button, down);
  engine_->Frame(kFrame);
}

void RidingTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Rounds because the division is inexact: 0.1 seconds is 3 frames, and cutting off a 2.9999 would
// run only 2.
void RidingTest::Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

game::BikeHandler& RidingTest::bike() { return *ride.gm->BH; }

std::vector<game::TrafficCarHandle*> RidingTest::Cars() const {
  std::vector<game::TrafficCarHandle*> out;
  for (GameObject* obj : GameObject::FindGameObjectsWithTag("TrafficCar"))
    out.push_back(obj->GetComponent<game::TrafficCarHandle>());
  return out;
}

int RidingTest::CountLines(const std::string& text) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

int RidingTest::CountLinesContaining(const std::string& text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

GameObject* EquipCar(GameObject* car) {
  car->AddComponent<engine::Rigidbody>();
  auto* handle = car->GetComponent<game::TrafficCarHandle>();

  GameObject* body = GameObject::Create("Body", car->transform());
  body->tag = "Protect";
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  auto mesh = std::make_shared<engine::Mesh>();
  // Two opposite corners are enough to span the box: x from -0.9 to 0.9, y from 0 to 1.4 and z
  // from 0 to 4, which puts the root at the rear centre on the ground.
  mesh->positions = {glm::vec3(-kCarHalf.x, 0.0f, 0.0f),
                     glm::vec3(kCarHalf.x, 2.0f * kCarHalf.y, 2.0f * kCarHalf.z)};
  renderer->mesh = mesh;
  handle->OverLapProtect = renderer;

  GameObject* hull = GameObject::Create("Destroy", car->transform());
  hull->tag = "Destroy";
  auto* box = hull->AddComponent<engine::BoxCollider>();
  // Centre (0, 0.7, 2) and size (1.8, 1.4, 4) give the same volume as the mesh above.
  box->center = glm::vec3(0.0f, kCarHalf.y, kCarHalf.z);
  box->size = 2.0f * kCarHalf;

  GameObject* sensor = GameObject::Create("ComboSensor", car->transform());
  sensor->transform()->localPosition = glm::vec3(0.0f, 0.5f, 2.0f * kCarHalf.z);
  sensor->AddComponent<game::ComboHandler>();
  return car;
}

bool Overlapping(const game::TrafficCarHandle& a, const game::TrafficCarHandle& b) {
  return a.OverLapProtect->bounds().Intersects(b.OverLapProtect->bounds());
}

}  // namespace ridetest
