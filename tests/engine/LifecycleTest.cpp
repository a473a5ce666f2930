// The frame order and the behaviour lifecycle, seen through a behaviour that records its calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Null outside a running test. Note then drops the call, which covers the engine's destruction: it
// happens after TearDown has cleared this pointer.
std::vector<std::string>* g_log = nullptr;

// Each overridden callback appends its id and a fixed word to g_log, such as "r:Awake", so a test
// can compare whole call sequences with their order.
class Recorder : public Behaviour {
  LS_BEHAVIOUR(Recorder)
 public:
  // Left out of the Reflect table, yet the Instantiate test expects a copy to carry it.
  std::string id = "r";
  GameObject* buddy = nullptr;  // a reference into its own hierarchy, for copy remapping
  Recorder* peer = nullptr;     // a component reference, inside or outside the copy
  std::vector<GameObject*> parts;
  int hits = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void Hit(int n) { hits += n; }
  // Each member named once: calls, dumps and copy remapping all follow from this table.
  static void Reflect(Reflector<Recorder>& r) {
    r.Method("Hit", &Recorder::Hit)
        .Field("hits", &Recorder::hits)
        .Field("buddy", &Recorder::buddy)
        .Field("peer", &Recorder::peer)
        .Field("parts", &Recorder::parts);
  }

 private:
  void Note(const char* what) {
    if (g_log) g_log->push_back(id + ":" + what);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  // Hands over the calls so far and leaves the log empty, so each expectation covers only what
  // happened since the previous Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  Engine engine;
};

TEST_F(LifecycleTest, FrameOrderFromCreationToDestruction) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));

  // 1/30 s holds one 0.02 s physics step; Start comes before the first FixedUpdate.
  engine.Frame(1.0f / 30);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));

  engine.Frame(1.0f / 30);  // the carried-over remainder makes this frame hold two steps
  // The first frame leaves 0.0333 - 0.02 = 0.0133 s, and 0.0133 + 0.0333 = 0.0467 s holds two
  // steps with 0.0067 s left. Start does not run again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:FixedUpdate", "r:FixedUpdate", "r:Update",
                                              "r:LateUpdate"}));

  GameObject::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "destroying waits for the end of the frame";
  engine.Frame(1.0f / 30);
  const auto calls = Take();
  // The time to simulate is now about 0.0067 + 0.0333 = 0.04 s, on the edge of a second step, so
  // only the end of the list is compared and the number of FixedUpdate calls does not matter.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "r:OnDisable");
  EXPECT_EQ(calls.back(), "r:OnDestroy");
  EXPECT_TRUE(engine.Objects().empty());
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndDisablingStopsUpdates) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  // Switched off before the component is added, so AddComponent meets a child whose own flag is on
  // but which is inactive in the hierarchy.
  parent->SetActive(false);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty()) << "no Awake while the parent is off";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  engine.Frame(1.0f / 30);
  Take();

  auto* rec = child->GetComponent<Recorder>();
  rec->SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable"}));
  engine.Frame(1.0f / 30);
  EXPECT_TRUE(Take().empty());
  // The parent is still active here, so enabling reports at once; switching the parent off then
  // disables the behaviour through the hierarchy. Awake is not repeated.
  rec->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable", "r:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, FrameTimeIsClampedAndPhysicsStepsFollowGameTime) {
  GameObject::Create("A")->AddComponent<Recorder>();
  engine.Frame(1.0f / 30);
  Take();
  // The 5 s are cut to maximumDeltaTime. With 0.0133 s carried over from the first frame, 0.0133 +
  // 0.1 = 0.1133 s holds five steps; unclamped, 5 s would hold about 250.
  engine.Frame(5.0f);  // a stall
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  int fixed = 0;
  for (const auto& c : Take()) fixed += c == "r:FixedUpdate";
  EXPECT_EQ(fixed, 5) << "0.1 s clamp holds five 0.02 s steps (plus the remainder)";
}

TEST_F(LifecycleTest, InstantiateCopiesDeeplyAndRemapsInternalReferences) {
  GameObject* outside = GameObject::Create("Road");
  auto* road = outside->AddComponent<Recorder>();
  road->id = "road";
  Take();
  GameObject* tpl = GameObject::CreateTemplate("Car1");
  tpl->tag = "TrafficCar";
  // Made by the ordinary Create: having a template as its parent is what makes it a template too.
  GameObject* body = GameObject::Create("Destroy", tpl->transform());
  body->transform()->localPosition = {0, 1, 2};
  auto* rec = tpl->AddComponent<Recorder>();
  rec->id = "tpl";
  rec->buddy = body;
  // One entry of each kind: inside the template, outside it, and null. Copying must remap the
  // first and keep the other two as they are, in the same order.
  rec->parts = {body, outside, nullptr};
  rec->peer = road;
  EXPECT_TRUE(Take().empty()) << "templates never wake";
  EXPECT_TRUE(body->isTemplate());

  GameObject* copy = Instantiate(tpl, {5, 0, 10}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(copy->name, "Car1(Clone)");
  EXPECT_EQ(copy->tag, "TrafficCar");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copiedBody = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copiedBody->name, "Destroy");
  EXPECT_NE(copiedBody, body);
  // Local (0, 1, 2) under a copy placed at (5, 0, 10) without rotation gives (5, 1, 12).
  EXPECT_EQ(copiedBody->transform()->position(), glm::vec3(5, 1, 12));
  auto* copiedRec = copy->GetComponent<Recorder>();
  EXPECT_EQ(copiedRec->id, "tpl");
  EXPECT_EQ(copiedRec->buddy, copiedBody) << "the copy points at its own child";
  EXPECT_EQ(copiedRec->parts, (std::vector<GameObject*>{copiedBody, outside, nullptr}));
  EXPECT_EQ(copiedRec->peer, rec->peer) << "a reference out of the copy stays";
  EXPECT_EQ(rec->buddy, body) << "the template keeps its own";

  // The same table answers dumps: references by path, lists as lists, and no text sets them.
  const TypeInfo& type = copiedRec->Type_();
  EXPECT_EQ(ValueToText(type.Field("buddy")->get(*copiedRec)), "Car1(Clone)/Destroy");
  EXPECT_EQ(ValueToText(type.Field("peer")->get(*copiedRec)), "Road");
  EXPECT_EQ(ValueToText(type.Field("parts")->get(*copiedRec)), "[Car1(Clone)/Destroy, Road, null]");
  EXPECT_FALSE(type.Field("buddy")->set(*copiedRec, "Road"));
  // The prefix is "tpl", not the default "r": the copied members are in place before Awake runs on
  // the copy.
  EXPECT_EQ(Take(), (std::vector<std::string>{"tpl:Awake", "tpl:OnEnable"}));
  // The template has the same tag, so a count of one shows that the search passes templates over.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("TrafficCar").size(), 1u);
}

TEST_F(LifecycleTest, MessagesReachRegisteredMethodsAndOthersIgnoreThem) {
  GameObject* go = GameObject::Create("A");
  auto* rec = go->AddComponent<Recorder>();
  go->SendMessage("Hit", 3);
  go->SendMessage("NoSuchMethod", 1);
  EXPECT_EQ(rec->hits, 3);
  const FieldInfo* f = rec->Type_().Field("hits");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->set(*rec, "7"));
  EXPECT_FALSE(f->set(*rec, "seven"));
  // The rejected text leaves the 7 from the call before. std::get<int> throws if the value is held
  // as another type, so the type is checked too.
  EXPECT_EQ(std::get<int>(f->get(*rec)), 7);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsKeepsSurvivorsAndReportsProgress) {
  SceneManager::Register(1, "First", [] { GameObject::Create("FirstThing"); });
  SceneManager::Register(2, "Second", [] {
    auto* r = GameObject::Create("SecondThing")->AddComponent<Recorder>();
    r->id = "second";
  });
  SceneManager::LoadScene(1);
  engine.Frame(1.0f / 30);
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  ASSERT_NE(GameObject::Find("FirstThing"), nullptr);

  auto op = SceneManager::LoadSceneAsync(2);
  std::vector<float> progress;
  // The limit of 20 frames turns a load that never finishes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 20 && !op->isDone; ++i) {
    engine.Frame(1.0f / 30);
    progress.push_back(op->progress);
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_GT(progress.size(), 2u) << "a background load spans frames";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(GameObject::Find("FirstThing"), nullptr);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  // The builder sets id after AddComponent returns, yet Awake is logged as "second": during a
  // scene load Awake waits until the builder has set the id, unlike the direct AddComponent calls
  // above.
  EXPECT_NE(std::find(log.begin(), log.end(), "second:Awake"), log.end());
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveBehaviours) {
  GameObject::Create("A")->AddComponent<Recorder>();
  Take();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Pause", "r:Resume"}));
}

}  // namespace

// What is made for the picture only (and whatever hangs under it) never moves the state hash:
// a ride with a wreck on screen is the same ride as one without. Anything else still does.
TEST(PictureOnlyTest, PictureObjectsAndTheirChildrenStayOutOfTheStateHash) {
  Engine engine;
  GameObject::Create("Road");
  engine.Frame(1.0f / 30);
  const uint64_t before = engine.StateHash();

  GameObject* wreck = GameObject::Create("Wreck");
  wreck->pictureOnly = true;
  GameObject* part = GameObject::Create("Part", wreck->transform());
  part->transform()->localPosition = glm::vec3(1, 2, 3);
  wreck->transform()->SetPosition(glm::vec3(4, 0, 9));
  part->SetActive(false);
  EXPECT_EQ(engine.StateHash(), before);

  GameObject* copy = Instantiate(wreck);
  EXPECT_TRUE(copy->pictureOnly) << "a copy of a picture is a picture";
  EXPECT_EQ(engine.StateHash(), before);

  GameObject::Create("Car");
  EXPECT_NE(engine.StateHash(), before);
}
