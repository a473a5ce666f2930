// Kinematic physics: bodies moved by velocity, trigger enter/exit from overlap changes between
// steps, world bounds and ray casts. Contacts are watched through a behaviour that writes every
// report into a log as "<receiver> enter|exit <other>".
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlacedBox.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WorldBox.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

class Probe : public Behaviour {
  LS_BEHAVIOUR(Probe)
 public:
  std::string label;  // defaults to the object's name
  std::function<void(Collider& other, bool enter)> react;

  void OnTriggerEnter(Collider& other) override { Note(other, true); }
  void OnTriggerExit(Collider& other) override { Note(other, false); }

 private:
  void Note(Collider& other, bool enter) {
    // Reading the other side's name is what a use-after-free check would trip on.
    if (g_log)
      g_log->push_back((label.empty() ? gameObject()->name : label) +
                       (enter ? " enter " : " exit ") + other.gameObject()->name);
    if (react) react(other, enter);
  }
};

using Log = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }

  Log Take() { return std::exchange(log, {}); }
  // One frame of exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime);
  }

  // An object with a box collider and a probe.
  static GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1),
                         bool trigger = false, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    go->AddComponent<Probe>();
    return go;
  }
  static Rigidbody* Body(GameObject* go, glm::vec3 velocity = glm::vec3(0),
                         bool kinematic = false) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->velocity = velocity;
    rb->isKinematic = kinematic;
    return rb;
  }
  PhysicsWorld& World() { return engine.System<PhysicsWorld>(); }

  Log log;
  Engine engine;
};

// ---------------------------------------------------------------------------------------------
// Enter and exit

TEST_F(PhysicsTest, MovingTriggerPassingABoxEntersOnceAndExitsOnce) {
  // 25 units/s is half a unit per step; the unit boxes overlap while |z| <= 1, which the
  // trigger reaches at step 5 (z = -0.75) and leaves at step 9 (z = 1.25).
  GameObject* sensor = Box("Sensor", {0, 0, -3.25f}, glm::vec3(1), true);
  Body(sensor, {0, 0, 25});
  Box("Wall", {0, 0, 0});

  std::vector<std::pair<int, Log>> changes;
  for (int step = 1; step <= 14; ++step) {
    Step();
    Log got = Take();
    if (!got.empty()) changes.emplace_back(step, got);
  }
  const std::vector<std::pair<int, Log>> expected = {
      {5, {"Sensor enter Wall", "Wall enter Sensor"}},
      {9, {"Sensor exit Wall", "Wall exit Sensor"}},
  };
  EXPECT_EQ(changes, expected);
  EXPECT_NEAR(sensor->transform()->position().z, -3.25f + 14 * 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, OverlapUsesTheTransformsAsTheyAreAtTheStep) {
  // Game code teleports objects between steps (the world shift moves everything back by 1000);
  // the step must look at where things are now, parents included.
  GameObject* rig = GameObject::Create("Rig");
  Box("Zone", {0, 0, 0}, glm::vec3(1), true, rig->transform());
  Body(rig, glm::vec3(0), true);
  GameObject* car = Box("Car", {0, 0, 50});

  Step();
  EXPECT_TRUE(Take().empty());

  car->transform()->localPosition = {0, 0, 1000.5f};
  rig->transform()->localPosition = {0, 0, 1000};  // the zone follows its parent
  Step();
  EXPECT_EQ(Take(), (Log{"Zone enter Car", "Car enter Zone"}));

  // Both shifted back together: still in contact, nothing to report.
  car->transform()->localPosition.z -= 1000;
  rig->transform()->localPosition.z -= 1000;
  Step();
  EXPECT_TRUE(Take().empty());

  car->transform()->localPosition = {5, 0, 0};
  Step();
  EXPECT_EQ(Take(), (Log{"Zone exit Car", "Car exit Zone"}));
}

TEST_F(PhysicsTest, SwitchingEitherSideOffReportsExitAndSwitchingBackReentersIt) {
  struct Case {
    const char* what;
    std::function<void(GameObject* box, bool on)> set;
    Log offLog;  // what the switch-off step reports
  };
  const std::vector<Case> cases = {
      {"box object deactivated",
       [](GameObject* b, bool on) { b->SetActive(on); },
       {"Sensor exit Box"}},
      {"parent of the box deactivated",
       [](GameObject* b, bool on) { b->transform()->parent()->gameObject()->SetActive(on); },
       {"Sensor exit Box"}},
      // The box's object stays active, so its own behaviours hear the exit as well.
      {"box collider disabled",
       [](GameObject* b, bool on) { b->GetComponent<BoxCollider>()->SetEnabled(on); },
       {"Box exit Sensor", "Sensor exit Box"}},
      // Without a trigger on either side the pair is no longer reported on.
      {"sensor stops being a trigger",
       [](GameObject* b, bool on) {
         GameObject::Find("Sensor")->GetComponent<BoxCollider>()->isTrigger = on;
         (void)b;
       },
       {"Box exit Sensor", "Sensor exit Box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* box = Box("Box", {0, 0, 0}, glm::vec3(1), false, holder->transform());
    GameObject* sensor = Box("Sensor", {0, 0, 0.5f}, glm::vec3(1), true);
    Body(sensor);
    Step();
    EXPECT_EQ(Take(), (Log{"Box enter Sensor", "Sensor enter Box"}));

    c.set(box, false);
    Step();
    EXPECT_EQ(Take(), c.offLog);
    Step(3);
    EXPECT_TRUE(Take().empty()) << "the exit is reported once";
    EXPECT_EQ(World().ContactCount(), 0u);

    c.set(box, true);
    Step();
    EXPECT_EQ(Take(), (Log{"Box enter Sensor", "Sensor enter Box"}));

    GameObject::Destroy(holder);
    GameObject::Destroy(sensor);
    Step();
    Take();
  }
}

TEST_F(PhysicsTest, DestroyedMidContactTellsOnlyTheSurvivors) {
  struct Case {
    const char* what;
    const char* doomed;  // object passed to Destroy
    Log expected;        // reported in the frame of the destroy
  };
  const std::vector<Case> cases = {
      {"the box", "Box", {"Sensor exit Box", "Rig exit Box"}},
      {"the trigger on the body's child", "Sensor", {"Box exit Sensor", "Rig exit Box"}},
      {"the body with its trigger", "Rig", {"Box exit Sensor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<Probe>();
    Body(rig, glm::vec3(0), true);
    Box("Sensor", {0, 0, 0}, glm::vec3(1), true, rig->transform());
    Box("Box", {0, 0, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Log{"Sensor enter Box", "Rig enter Box", "Box enter Sensor"}));

    GameObject::Destroy(GameObject::Find(c.doomed));
    Step();
    EXPECT_EQ(Take(), c.expected);
    Step(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(World().ContactCount(), 0u);

    for (const char* name : {"Rig", "Box"})
      if (GameObject* go = GameObject::Find(name)) GameObject::Destroy(go);
    Step();
    Take();
  }
}

TEST_F(PhysicsTest, DestroyingFromInsideAReportIsSafe) {
  // A pickup destroys what touched it on enter and hears the exit at the end of the frame, while
  // the bike is still whole. Two destroyed together are both switched off before either is torn
  // down, so neither hears from the other.
  GameObject* pickup = Box("Pickup", {0, 0, 0}, glm::vec3(1), true);
  GameObject* bike = Box("Bike", {0, 0, 0.5f});
  Body(bike, {0, 0, 0});
  pickup->GetComponent<Probe>()->react = [](Collider& other, bool enter) {
    if (enter) GameObject::Destroy(other.gameObject());
  };
  Step();
  EXPECT_EQ(Take(), (Log{"Pickup enter Bike", "Bike enter Pickup", "Pickup exit Bike"}));

  GameObject* a = Box("A", {10, 0, 0}, glm::vec3(1), true);
  GameObject* b = Box("B", {10, 0, 0.5f});
  Body(b);
  Step();
  EXPECT_EQ(Take(), (Log{"A enter B", "B enter A"}));
  GameObject::Destroy(a);
  GameObject::Destroy(b);
  Step(2);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(World().ContactCount(), 0u);
}

TEST_F(PhysicsTest, EngineTeardownMidContactReportsNothing) {
  auto inner = std::make_unique<Engine>();
  GameObject* sensor = Box("Sensor", {0, 0, 0}, glm::vec3(1), true);
  Body(sensor);
  Box("Box", {0, 0, 0.5f});
  inner->Frame(Time::fixedDeltaTime);
  EXPECT_EQ(Take().size(), 2u);
  inner.reset();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, WhoHearsAContact) {
  // Reports go to the collider's object and to its body's object, to enabled behaviours only;
  // colliders of one body never pair, and neither do two volumes without a body.
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<Probe>();
  auto* off = car->AddComponent<Probe>();
  off->label = "CarDisabled";
  off->SetEnabled(false);
  Body(car, glm::vec3(0), true);
  Box("Front", {0, 0, 1}, glm::vec3(1), true, car->transform());
  Box("Rear", {0, 0, 0}, glm::vec3(1), true, car->transform());  // touches Front: same body
  Box("Cone", {0, 0, 1.5f});
  Box("Static1", {20, 0, 0}, glm::vec3(1), true);
  Box("Static2", {20, 0, 0.5f}, glm::vec3(1), true);

  Step();
  EXPECT_EQ(Take(), (Log{"Front enter Cone", "Car enter Cone", "Cone enter Front"}));
}

// ---------------------------------------------------------------------------------------------
// Shapes

// The exact reference: two convex solids meet when a corner of one lies in the other or an edge
// of one passes through the other.
bool InsideUnit(const glm::vec3& p) {
  return glm::all(glm::lessThanEqual(glm::abs(p), glm::vec3(0.5f + 1e-5f)));
}

bool SegmentHitsUnit(glm::vec3 a, glm::vec3 b) {
  float t0 = 0, t1 = 1;
  const glm::vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (std::abs(a[i]) > 0.5f) return false;
      continue;
    }
    float u = (-0.5f - a[i]) / d[i], v = (0.5f - a[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

bool ReferenceOverlap(const glm::mat4& ma, const glm::mat4& mb) {
  // Each matrix maps the unit cube [-0.5, 0.5]^3 into the world.
  auto oneWay = [](const glm::mat4& from, const glm::mat4& into) {
    const glm::mat4 toLocal = glm::inverse(into) * from;
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      corners[i] = glm::vec3(toLocal * glm::vec4(c, 1));
      if (InsideUnit(corners[i])) return true;
    }
    for (int i = 0; i < 8; ++i)
      for (int bit = 1; bit < 8; bit <<= 1)
        if (!(i & bit) && SegmentHitsUnit(corners[i], corners[i | bit])) return true;
    return false;
  };
  return oneWay(ma, mb) || oneWay(mb, ma);
}

TEST_F(PhysicsTest, RotatedThinBoxOverlapsOnlyWhereItReallyIs) {
  // A 10 x 1 x 0.2 plank turned 45° about y lies along the diagonal x = -z. Its world bounds
  // cover the whole square, so the corner at (+x, +z) is inside them but far from the plank.
  struct Case {
    glm::vec3 at;
    bool overlaps;
  };
  const Case cases[] = {
      {{2.5f, 0, 2.5f}, false},  // in the bounds' empty corner
      {{2.5f, 0, -2.5f}, true},  // on the plank
      {{0.5f, 0, 0.5f}, true},   // beside the middle, within reach of its face
      {{0.7f, 0, 0.7f}, false},  // a little further out
  };
  GameObject* plank = Box("Plank", {0, 0, 0}, {10, 1, 0.2f}, true);
  plank->transform()->localRotation = Transform::Euler({0, 45, 0});
  Body(plank, glm::vec3(0), true);
  GameObject* probe = Box("Probe", {50, 0, 0});
  const Bounds plankBounds = plank->GetComponent<BoxCollider>()->bounds();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
    probe->transform()->localPosition = c.at;
    Step();
    EXPECT_TRUE(plankBounds.Intersects(probe->GetComponent<BoxCollider>()->bounds()));
    EXPECT_EQ(World().ContactCount(), c.overlaps ? 1u : 0u);
  }
}

TEST_F(PhysicsTest, OverlapAgreesWithAnExactReferenceForRandomBoxes) {
  // Random poses, rotations and non-uniform scales (some under a rotated, scaled parent, which
  // skews the box), placed close enough that about half the pairs touch.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = Box("A", {0, 0, 0}, glm::vec3(1), true, parent->transform());
  Body(a, glm::vec3(0), true);
  GameObject* b = Box("B", {0, 0, 0});
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), scale(0.2f, 3.0f);
  auto randomRotation = [&] {
    return glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng) + 0.01f));
  };
  int overlapping = 0;
  const int kCases = 3000;
  for (int i = 0; i < kCases; ++i) {
    const bool skewed = i % 3 == 0;
    parent->transform()->localRotation = skewed ? randomRotation() : glm::quat(1, 0, 0, 0);
    parent->transform()->localScale =
        skewed ? glm::vec3(scale(rng), scale(rng), scale(rng)) : glm::vec3(1);
    for (GameObject* go : {a, b}) {
      go->transform()->localPosition = glm::vec3(unit(rng), unit(rng), unit(rng)) * 2.0f;
      go->transform()->localRotation = randomRotation();
      go->transform()->localScale = glm::vec3(scale(rng), scale(rng), scale(rng));
    }
    Step();
    const bool expected = ReferenceOverlap(a->transform()->localToWorldMatrix(),
                                           b->transform()->localToWorldMatrix());
    overlapping += expected;
    ASSERT_EQ(World().ContactCount() == 1, expected) << "case " << i;
  }
  EXPECT_GT(overlapping, kCases / 5);
  EXPECT_LT(overlapping, kCases * 4 / 5);
}

TEST_F(PhysicsTest, BoundsFollowRotationScaleCentreAndParents) {
  struct Case {
    const char* what;
    glm::vec3 parentScale, parentEuler, localPos, localEuler, center, size;
    Bounds expected;
  };
  const float h = std::sqrt(0.5f);  // half diagonal of a unit square
  const Case cases[] = {
      {"plain",
       glm::vec3(1),
       {},
       {1, 2, 3},
       {},
       {},
       glm::vec3(1),
       {{0.5f, 1.5f, 2.5f}, {1.5f, 2.5f, 3.5f}}},
      {"turned 45 about y",
       glm::vec3(1),
       {},
       {},
       {0, 45, 0},
       {},
       glm::vec3(1),
       {{-h, -0.5f, -h}, {h, 0.5f, h}}},
      {"offset centre, turned 90 about y",
       glm::vec3(1),
       {},
       {},
       {0, 90, 0},
       {0, 0, 2},
       {1, 1, 2},
       {{1.0f, -0.5f, -0.5f}, {3.0f, 0.5f, 0.5f}}},
      {"parent scaled and turned",
       {2, 1, 1},
       {0, 90, 0},
       {1, 0, 0},
       {},
       {},
       glm::vec3(1),
       {{-0.5f, -0.5f, -3}, {0.5f, 0.5f, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("P");
    parent->transform()->localScale = c.parentScale;
    parent->transform()->localRotation = Transform::Euler(c.parentEuler);
    GameObject* go = Box("B", c.localPos, c.size, false, parent->transform());
    go->transform()->localRotation = Transform::Euler(c.localEuler);
    go->GetComponent<BoxCollider>()->center = c.center;
    const Bounds got = go->GetComponent<BoxCollider>()->bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(got.min[i], c.expected.min[i], 1e-5f) << "axis " << i;
      EXPECT_NEAR(got.max[i], c.expected.max[i], 1e-5f) << "axis " << i;
    }
    GameObject::Destroy(parent);
  }
}

// A box in the world answers its bounds from the placement the world keeps: after every kind of
// change, made between steps or not, they are the bounds worked out from scratch, bit for bit.
TEST_F(PhysicsTest, BoundsOfABoxInTheWorldFollowEveryChangeExactly) {
  GameObject* car = GameObject::Create("car");
  GameObject* other = GameObject::Create("other");
  other->transform()->localPosition = {5, 0, 1};
  GameObject* hull = Box("hull", {0.1f, 0.2f, 0.9f}, {1.9f, 0.8f, 4.1f}, true, car->transform());
  auto* box = hull->GetComponent<BoxCollider>();
  Transform* t = hull->transform();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"car moved", [&] { car->transform()->localPosition += glm::vec3(0.3f, 0, 41.7f); }},
      {"hull moved", [&] { t->localPosition.x -= 0.25f; }},
      {"car turned",
       [&] {
         car->transform()->localRotation = Transform::Euler({0, 33, 4});
       }},
      {"hull scaled",
       [&] {
         t->localScale = {1.2f, 0.5f, 2.0f};
       }},
      {"centre moved",
       [&] {
         box->center = {0, 0.4f, -0.7f};
       }},
      {"resized",
       [&] {
         box->size = {2, 1, 3};
       }},
      {"moved to another parent", [&] { t->SetParent(other->transform(), false); }},
      {"to the top", [&] { t->SetParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    for (bool stepped : {false, true}) {
      SCOPED_TRACE(std::string(what) + (stepped ? ", then a step" : ""));
      change();
      if (stepped) Step();
      const Bounds got = box->bounds();
      const Bounds fresh = WorldBox::FromLocal(Affine::Of(*t), box->center, box->size).Aabb();
      EXPECT_EQ(std::memcmp(&got, &fresh, sizeof got), 0);
    }
  }
}

// A collider's body is the nearest one up its parents, found again whenever that can change: its
// object put under another parent, a body added on the way up. Objects made under a parent or
// destroyed elsewhere (HUD popups, all the time) change nobody's parents and leave it be.
TEST_F(PhysicsTest, ColliderFindsItsBodyAgainWhenItsParentsOrTheirBodiesChange) {
  GameObject* car = GameObject::Create("car");
  Rigidbody* carBody = Body(car);
  GameObject* trailer = GameObject::Create("trailer");
  GameObject* mid = GameObject::Create("mid", car->transform());
  GameObject* hull = Box("hull", {}, glm::vec3(1), true, car->transform());
  const Collider* box = hull->GetComponent<BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), carBody);

  GameObject* popup = GameObject::CreateTemplate("popup");
  GameObject::Create("label", popup->transform());
  GameObject* shown = Instantiate(popup, car->transform());
  GameObject::Destroy(shown);
  Step();
  EXPECT_EQ(box->attachedRigidbody(), carBody) << "after a popup came and went";

  hull->transform()->SetParent(trailer->transform(), false);
  EXPECT_EQ(box->attachedRigidbody(), nullptr) << "under a parent without a body";
  Rigidbody* trailerBody = Body(trailer);
  EXPECT_EQ(box->attachedRigidbody(), trailerBody) << "a body added to its parent";
  hull->transform()->SetParent(mid->transform(), false);
  EXPECT_EQ(box->attachedRigidbody(), carBody) << "two levels down";
  Rigidbody* midBody = Body(mid);
  EXPECT_EQ(box->attachedRigidbody(), midBody) << "a nearer body";
  GameObject::Destroy(trailer);
  Step();
  EXPECT_EQ(box->attachedRigidbody(), midBody);
}

// ---------------------------------------------------------------------------------------------
// Bodies

TEST_F(PhysicsTest, OnlyActiveNonKinematicBodiesMoveByTheirVelocity) {
  struct Case {
    const char* what;
    bool kinematic, active;
    glm::vec3 expectedAfterOneSecond;
  };
  const Case cases[] = {
      {"moving", false, true, {1, 2, 50}},
      {"kinematic", true, true, {1, 2, 0}},
      {"switched off", false, false, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("Mover");
    go->transform()->localPosition = {1, 2, 0};
    Rigidbody* rb = Body(go, {0, 0, 50}, c.kinematic);
    rb->angularVelocity = {0, glm::half_pi<float>(), 0};
    go->SetActive(c.active);
    Step(50);
    const glm::vec3 p = go->transform()->position();
    EXPECT_NEAR(glm::distance(p, c.expectedAfterOneSecond), 0.0f, 1e-3f);
    // A quarter turn a second about y, for the moving body only: forward swings to +x.
    const glm::vec3 fwd = go->transform()->forward();
    const glm::vec3 expectedFwd =
        c.kinematic || !c.active ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::distance(fwd, expectedFwd), 0.0f, 1e-3f);
    GameObject::Destroy(go);
  }
}

TEST_F(PhysicsTest, MovePositionLandsAtTheNextStepAndSetPositionAtOnce) {
  GameObject* go = GameObject::Create("Car");
  Rigidbody* rb = Body(go, {0, 0, 10}, true);
  rb->MovePosition({3, 0, 0});
  EXPECT_EQ(rb->position(), glm::vec3(0));
  Step();
  EXPECT_EQ(rb->position(), glm::vec3(3, 0, 0));
  Step();
  EXPECT_EQ(rb->position(), glm::vec3(3, 0, 0)) << "a kinematic body does not keep moving";

  rb->isKinematic = false;
  rb->MovePosition({0, 0, 100});
  rb->SetPosition({0, 0, 7});  // the latest placement wins
  EXPECT_EQ(rb->position(), glm::vec3(0, 0, 7));
  Step();
  EXPECT_NEAR(rb->position().z, 7.2f, 1e-5f);
}

TEST_F(PhysicsTest, CopiesOfATemplateJoinTheWorldWithTheirSettings) {
  GameObject* blueprint = GameObject::CreateTemplate("Pickup");
  blueprint->AddComponent<BoxCollider>()->isTrigger = true;
  blueprint->AddComponent<Probe>();
  EXPECT_TRUE(World().Colliders().empty()) << "templates stay out of the world";

  GameObject* copy = Instantiate(blueprint, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  GameObject* bike = Box("Bike", {0, 0, 0.5f});
  Body(bike);
  ASSERT_EQ(World().Colliders().size(), 2u);
  EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger);
  Step();
  EXPECT_EQ(Take(), (Log{"Pickup(Clone) enter Bike", "Bike enter Pickup(Clone)"}));
}

TEST_F(PhysicsTest, WheelPoseFollowsTheObjectSteeringAndSpin) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->localPosition = {10, 0, 0};
  car->transform()->localRotation = Transform::Euler({0, 90, 0});  // facing +x
  GameObject* hub = GameObject::Create("Hub", car->transform());
  hub->transform()->localPosition = {1, 0, 2};
  auto* wheel = hub->AddComponent<WheelCollider>();
  wheel->center = {0, -0.5f, 0};
  wheel->steerAngle = 90;
  wheel->rpm = 15;  // a quarter turn a second

  Step(50);
  glm::vec3 pos;
  glm::quat rot;
  wheel->GetWorldPose(pos, rot);
  EXPECT_NEAR(glm::distance(pos, glm::vec3(12, -0.5f, -1)), 0.0f, 1e-4f);
  // The car faces +x and the steering turns the wheel a further quarter, to -z; its axle
  // (local x) then points to -x. A quarter turn of forward roll brings its top round to face
  // the way it rolls (-z) and its front down.
  EXPECT_NEAR(glm::distance(rot * glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(rot * glm::vec3(0, 1, 0), glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(rot * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0)), 0.0f, 1e-3f);

  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({12, -0.5f, -5}, {0, 0, 1}, hit)) << "wheels are not hit by rays";
}

// ---------------------------------------------------------------------------------------------
// Ray casts

TEST_F(PhysicsTest, RaycastFindsTheNearestLiveBox) {
  Box("Near", {0, 0, 5});
  Box("Far", {0, 0, 10}, glm::vec3(1), true);  // triggers are hit too
  Box("Off", {0, 0, 3})->SetActive(false);
  Box("Disabled", {0, 0, 2})->GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject* turned = Box("Turned", {20, 0, 5});
  turned->transform()->localRotation = Transform::Euler({0, 30, 0});
  const float s = std::sqrt(3.0f) / 2;  // cos 30°

  struct Case {
    const char* what;
    glm::vec3 origin, dir;
    float maxDistance;
    const char* hit;  // null: no hit
    float distance;
    glm::vec3 normal;
  };
  const Case cases[] = {
      {"nearest of several", {0, 0, 0}, {0, 0, 2}, INFINITY, "Near", 4.5f, {0, 0, -1}},
      {"from the far side", {0, 0, 20}, {0, 0, -1}, INFINITY, "Far", 9.5f, {0, 0, 1}},
      {"starting inside skips that box", {0, 0, 5}, {0, 0, 1}, INFINITY, "Far", 4.5f, {0, 0, -1}},
      {"just short", {0, 0, 0}, {0, 0, 1}, 4.4f, nullptr, 0, {}},
      {"just long enough", {0, 0, 0}, {0, 0, 1}, 4.5f, "Near", 4.5f, {0, 0, -1}},
      {"beside every box", {0.6f, 0, 0}, {0, 0, 1}, INFINITY, nullptr, 0, {}},
      {"pointing away", {0, 0, 0}, {0, 0, -1}, INFINITY, nullptr, 0, {}},
      {"rotated face", {20, 0, 0}, {0, 0, 1}, INFINITY, "Turned", 5 - 0.5f / s, {-0.5f, 0, -s}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, INFINITY, nullptr, 0, {}},
      {"negative length", {0, 0, 0}, {0, 0, 1}, -1, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance);
    ASSERT_EQ(got, c.hit != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.dir) * c.distance), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f);
  }
}

// Boxes placed by a step are kept for later rays, so every way of moving a box between two casts
// of one frame must show in the second: its own transform, a parent's, a new parent, its shape.
TEST_F(PhysicsTest, RaycastSeesEveryMoveMadeSinceTheLastCast) {
  struct Case {
    const char* what;
    std::function<void(GameObject* box, GameObject* parent, GameObject* other)> move;
    float distance;  // of the second cast; the first sees the box at 4.5
  };
  const Case cases[] = {
      {"own position",
       [](GameObject* b, GameObject*, GameObject*) { b->transform()->localPosition.z = 8; }, 7.5f},
      {"own rotation",
       [](GameObject* b, GameObject*, GameObject*) {
         b->transform()->localRotation = Transform::Euler({0, 45, 0});  // an edge faces the ray
       },
       5 - std::sqrt(0.5f)},
      {"own scale",
       [](GameObject* b, GameObject*, GameObject*) {
         b->transform()->localScale = {1, 1, 3};
       },
       3.5f},
      {"parent position",
       [](GameObject*, GameObject* p, GameObject*) { p->transform()->localPosition.z = -2; }, 2.5f},
      {"new parent",
       [](GameObject* b, GameObject*, GameObject* o) {
         b->transform()->SetParent(o->transform(), false);
       },
       14.5f},
      {"parent given a parent",
       [](GameObject*, GameObject* p, GameObject* o) {
         p->transform()->SetParent(o->transform(), false);
       },
       14.5f},
      {"collider centre",
       [](GameObject* b, GameObject*, GameObject*) {
         b->GetComponent<BoxCollider>()->center = {0, 0, 1};
       },
       5.5f},
      {"collider size",
       [](GameObject* b, GameObject*, GameObject*) {
         b->GetComponent<BoxCollider>()->size = {1, 1, 5};
       },
       2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* other = GameObject::Create("Other");
    other->transform()->localPosition = {0, 0, 10};
    GameObject* box = Box("Box", {0, 0, 5}, glm::vec3(1), false, parent->transform());
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    c.move(box, parent, other);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    GameObject::Destroy(parent);
    GameObject::Destroy(other);
    Step();
  }
}

// The cheap bounds test in front of the exact one must never turn a real hit away: rays at
// random through random turned boxes agree with testing every box exactly.
TEST_F(PhysicsTest, RaycastAgreesWithTestingEveryBoxExactly) {
  std::mt19937 rng(7);
  auto range = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 60; ++i) {
    GameObject* go = Box("B" + std::to_string(i), {range(-20, 20), range(-3, 3), range(-20, 20)},
                         {range(0.1f, 4), range(0.1f, 2), range(0.1f, 6)});
    go->transform()->localRotation = Transform::Euler({range(0, 90), range(0, 360), range(0, 90)});
    boxes.push_back(go->GetComponent<BoxCollider>());
  }
  Step();
  int hits = 0;
  for (int r = 0; r < 2000; ++r) {
    const glm::vec3 origin{range(-25, 25), range(-4, 4), range(-25, 25)};
    // Every third ray runs along an axis, where the bounds test takes its parallel branch.
    glm::vec3 dir{range(-1, 1), range(-1, 1), range(-1, 1)};
    if (r % 3 == 0) dir = glm::vec3(0.0f), dir[r % 9 / 3] = r % 2 ? 1.0f : -1.0f;
    if (glm::length(dir) < 1e-3f) continue;
    const float maxDistance = r % 2 ? INFINITY : range(0, 30);
    const glm::vec3 unit = glm::normalize(dir);
    BoxCollider* expected = nullptr;
    float best = maxDistance;
    for (BoxCollider* b : boxes) {
      const WorldBox w = WorldBox::FromLocal(Affine::Of(*b->transform()), b->center, b->size);
      float t;
      glm::vec3 n;
      if (w.RayEnter(origin, unit, t, n) && t <= best && !(expected && t == best)) {
        expected = b;
        best = t;
      }
    }
    RaycastHit hit;
    const bool got = Physics::Raycast(origin, dir, hit, maxDistance);
    ASSERT_EQ(got, expected != nullptr) << "ray " << r;
    if (!got) continue;
    ++hits;
    EXPECT_EQ(hit.collider, expected) << "ray " << r;
  }
  EXPECT_GT(hits, 100);  // the rays do reach the boxes
}

// ---------------------------------------------------------------------------------------------
// Repeatability

struct RunResult {
  Log events;
  uint64_t hash;
};

RunResult RunTraffic() {
  Log events;
  g_log = &events;
  Engine engine;
  Random::Seed(99);
  // Forty boxes wandering through each other: some triggers, some bodies, some static.
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("Box" + std::to_string(i));
    go->transform()->localPosition = {Random::Range(-6.0f, 6.0f), 0, Random::Range(-6.0f, 6.0f)};
    go->transform()->localRotation = Transform::Euler({0, Random::Range(0.0f, 90.0f), 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = i % 3 != 0;
    box->size = {Random::Range(0.5f, 2.0f), 1, Random::Range(0.5f, 2.0f)};
    go->AddComponent<Probe>();
    if (i % 4 != 3) {
      auto* rb = go->AddComponent<Rigidbody>();
      rb->velocity = {Random::Range(-5.0f, 5.0f), 0, Random::Range(-5.0f, 5.0f)};
      rb->angularVelocity = {0, Random::Range(-2.0f, 2.0f), 0};
    }
  }
  for (int frame = 0; frame < 90; ++frame) {
    const size_t before = events.size();
    engine.Frame(1.0f / 30);
    for (size_t k = before; k < events.size(); ++k)
      events[k] = std::to_string(frame) + " " + events[k];
  }
  g_log = nullptr;
  return {events, engine.StateHash()};
}

TEST(PhysicsDeterminism, SameSceneTwiceGivesTheSameReportsAndState) {
  const RunResult first = RunTraffic();
  const RunResult second = RunTraffic();
  ASSERT_GT(first.events.size(), 40u);
  EXPECT_EQ(first.events, second.events);
  EXPECT_EQ(first.hash, second.hash);

  int enters = 0, exits = 0;
  for (const auto& e : first.events) {
    enters += e.find(" enter ") != std::string::npos;
    exits += e.find(" exit ") != std::string::npos;
  }
  EXPECT_GT(enters, 0);
  EXPECT_GT(exits, 0);
}

TEST_F(PhysicsTest, StateHashFoldsInBodyVelocities) {
  Rigidbody* rb = Body(GameObject::Create("Car"), {0, 0, 10}, true);
  const uint64_t before = engine.StateHash();
  rb->velocity.z = 11;
  EXPECT_NE(engine.StateHash(), before);
}

}  // namespace

// A box whose chain only moved is carried along rather than placed anew; it must be the box a
// fresh placement gives, bit for bit, or the same ride would differ with and without the shortcut.
TEST(PlacedBoxTest, AMovedChainGivesExactlyTheBoxPlacedAnew) {
  Engine engine;
  GameObject* root = GameObject::Create("car");
  GameObject* mid = GameObject::Create("body");
  GameObject* leaf = GameObject::Create("sensor");
  mid->transform()->SetParent(root->transform(), false);
  leaf->transform()->SetParent(mid->transform(), false);
  root->transform()->localRotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.2f, 1, 0.1f)));
  mid->transform()->localScale = glm::vec3(1.3f, 0.6f, 2.1f);
  mid->transform()->localRotation = glm::angleAxis(-0.4f, glm::vec3(1, 0, 0));
  leaf->transform()->localPosition = glm::vec3(0.1f, 0.2f, 0.9f);
  const glm::vec3 center(0.05f, -0.3f, 0.7f), size(1.9f, 0.8f, 4.1f);
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };

  PlacedBox kept;
  kept.Get(*leaf->transform(), center, size);
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> step(-3.0f, 3.0f);
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    GameObject* moved = i % 3 == 0 ? root : (i % 3 == 1 ? mid : leaf);
    moved->transform()->localPosition += glm::vec3(step(gen), step(gen), 100.0f * step(gen));
    if (i == 25) mid->transform()->localRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
    const WorldBox& carried = kept.Get(*leaf->transform(), center, size);
    PlacedBox fresh;
    const WorldBox& placed = fresh.Get(*leaf->transform(), center, size);
    ASSERT_TRUE(same(carried.center, placed.center));
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(same(carried.axis[k], placed.axis[k]));
      ASSERT_TRUE(same(carried.normal[k], placed.normal[k]));
      ASSERT_TRUE(same(carried.half[k], placed.half[k]));
    }
    ASSERT_TRUE(same(kept.aabb(), fresh.aabb()));
  }
}
