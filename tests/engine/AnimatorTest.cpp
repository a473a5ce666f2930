// Animator playback: keyframe sampling, events, enabling and activation rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Plays clips on an Animator and checks what reaches the scene and the event receiver. The fixture
// builds a Panel object holding the animator and an EventSink, plus a Label child that tracks
// address by name. Frames runs whole engine frames, while the event table calls Advance directly
// to step the animator by itself. Clip events find EventSink methods through the names registered
// in Reflect, and two of those methods change the animator from inside the event. Clip makes an
// empty clip, and each test adds the tracks and events it needs.
class EventSink : public Behaviour {
  LS_BEHAVIOUR(EventSink)
 public:
  std::vector<std::string> got;
  // Borrowed, and set at the end of SetUp. SwitchToIdle and TurnOff use it without a null check,
  // so it must be set before an event calls them.
  Animator* animator = nullptr;
  void Ping() { got.push_back("Ping"); }
  void Tag(std::string s) { got.push_back(s); }
  void SwitchToIdle() {
    got.push_back("Switch");
    animator->Play("Idle");
  }
  void TurnOff() {
    got.push_back("Off");
    animator->SetEnabled(false);
  }
  // Clip events name their target as text, so these strings must match the ones given to AddEvent.
  static void Reflect(Reflector<EventSink>& r) {
    r.Method("Ping", &EventSink::Ping)
        .Method("Tag", &EventSink::Tag)
        .Method("SwitchToIdle", &EventSink::SwitchToIdle)
        .Method("TurnOff", &EventSink::TurnOff);
  }
};

// Without tracks or events the clip still keeps time, which is enough for states such as Idle and
// Exit.
AnimationClipPtr Clip(const std::string& name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clamp is a static shared by every test in the program, so TearDown puts it back to 0.1.
    Time::maximumDeltaTime = 1.0f;
    root = GameObject::Create("Panel");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    sink = root->AddComponent<EventSink>();
    // Parented under the animator's object, so the track path "Label" leads here, while an empty
    // path means the root itself.
    label = GameObject::Create("Label", root->transform());
    label->AddComponent<RectTransform>();
    image = label->AddComponent<Image>();
    anim = root->AddComponent<Animator>();
    sink->animator = anim;
  }
  // Frames of a quarter second are allowed through the stall clamp.
  void TearDown() override { Time::maximumDeltaTime = 0.1f; }
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  // Constructed with the fixture, before SetUp creates objects. The pointers below are borrowed,
  // and the fixture deletes none of them.
  Engine engine;
  GameObject* root = nullptr;
  GameObject* label = nullptr;
  EventSink* sink = nullptr;
  Image* image = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TracksInterpolateAndActiveSteps) {
  auto pop = Clip("PopUp", 1.0f, false);
  pop->AddTrack("", AnimProperty::Scale, {{0.0f, glm::vec4(0.0f)}, {1.0f, glm::vec4(1.0f)}});
  // Halfway between these keys, at 0.75 s, alpha is 0.2 + 0.5 * 0.8 = 0.6.
  pop->AddTrack("Label", AnimProperty::Alpha, {{0.5f, glm::vec4(0.2f)}, {1.0f, glm::vec4(1.0f)}});
  pop->AddTrack("Label", AnimProperty::FillAmount,
                {{0.0f, glm::vec4(0.0f)}, {1.0f, glm::vec4(2.0f)}});
  // Active does not blend: the first key holds until 0.6 s, so the label is still on at 0.5 and
  // off at 0.75.
  pop->AddTrack("Label", AnimProperty::Active, {{0.0f, glm::vec4(1.0f)}, {0.6f, glm::vec4(0.0f)}});
  anim->AddState("PopUp", pop);
  // The first state added became the default without anyone setting it.
  EXPECT_EQ(anim->defaultState, "PopUp");

  struct Step {
    float scale, alpha, fill;
    bool labelActive;
  } steps[] = {
      {0.25f, 0.2f, 0.5f, true},  // before the alpha track's first key: held at it
      {0.5f, 0.2f, 1.0f, true},
      {0.75f, 0.6f, 1.0f, false},  // fill clamps to 1; Active stepped off at 0.6
      {1.0f, 1.0f, 1.0f, false},
  };
  for (const Step& s : steps) {
    Frames(1);
    SCOPED_TRACE(anim->stateTime());
    EXPECT_NEAR(root->transform()->localScale.x, s.scale, 1e-5f);
    EXPECT_NEAR(image->color.a, s.alpha, 1e-5f);
    EXPECT_NEAR(image->fillAmount(), s.fill, 1e-5f);
    EXPECT_EQ(label->activeSelf(), s.labelActive);
  }
  EXPECT_TRUE(anim->isDone());
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);

  // Once a one-shot has ended its properties belong to the game again.
  root->transform()->localScale = glm::vec3(3.0f);
  Frames(2);
  EXPECT_EQ(root->transform()->localScale.x, 3.0f);
}

// A spinning icon and a sliding label: rotation keys blend per angle, and a UI element's local
// position keys move its rect.
TEST_F(AnimatorTest, RotationAndUiPositionTracks) {
  auto spin = Clip("Spin", 1.0f, false);
  spin->AddTrack("", AnimProperty::LocalRotation,
                 {{0.0f, glm::vec4(0.0f)}, {1.0f, glm::vec4(0, 0, 270, 0)}});
  spin->AddTrack("Label", AnimProperty::LocalPosition,
                 {{0.0f, glm::vec4(0.0f)}, {1.0f, glm::vec4(40, -20, 0, 0)}});
  anim->AddState("Spin", spin);
  // Two quarter-second frames reach the middle of the clip: 270 / 2 = 135 degrees. A shortest-arc
  // blend would have turned the other way, through 315.
  Frames(2);
  EXPECT_NEAR(root->transform()->localEulerAngles().z, 135.0f, 1e-3f);
  auto* rt = label->GetComponent<RectTransform>();
  EXPECT_NEAR(rt->localPosition().x, 20.0f, 1e-4f);
  EXPECT_NEAR(rt->localPosition().y, -10.0f, 1e-4f);
  Frames(2);
  EXPECT_NEAR(root->transform()->localEulerAngles().z, 270.0f, 1e-3f);
  EXPECT_EQ(label->transform()->localPosition, glm::vec3(0.0f)) << "only the rect moves";
}

// Every case plays its own state from the start and counts the pings. In "jumped over" the event
// at 0.55 falls between the steps 0.5 and 0.6. In the last case a 0.1 s step covers two passes of
// a 0.05 s loop, so three steps give 6.
TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameJumpsOverThem) {
  struct Case {
    const char* what;
    bool loop;
    float length, eventTime, dt;
    int frames, want;
  } cases[] = {
      {"landed on", false, 1.0f, 0.5f, 0.25f, 8, 1},
      {"jumped over", false, 1.0f, 0.55f, 0.1f, 15, 1},
      {"at the start", false, 1.0f, 0.0f, 0.1f, 5, 1},
      {"at the end", false, 1.0f, 1.0f, 0.3f, 6, 1},
      {"each loop", true, 0.25f, 0.1f, 0.1f, 10, 4},  // 1.0 s of a 0.25 s loop
      {"loop start", true, 0.5f, 0.0f, 0.25f, 7, 4},  // at 0, 0.5, 1.0, 1.5
      {"loop end", true, 0.5f, 0.5f, 0.25f, 8, 4},    // at 0.5, 1.0, 1.5, 2.0
      {"several loops a frame", true, 0.05f, 0.01f, 0.1f, 3, 6},
  };
  for (const Case& k : cases) {
    auto clip = Clip(k.what, k.length, k.loop);
    clip->AddEvent(k.eventTime, "Ping");
    anim->AddState(k.what, clip);
    anim->Play(k.what);
    // Drops the pings of the case before, so the count covers this state's steps alone.
    sink->got.clear();
    for (int i = 0; i < k.frames; ++i) anim->Advance(k.dt);
    EXPECT_EQ(static_cast<int>(sink->got.size()), k.want) << k.what;
  }
}

TEST_F(AnimatorTest, EventsCallTheObjectAndMayChangeTheState) {
  auto go = Clip("CountDownGo", 1.0f, false);
  go->AddEvent(0.2f, "Tag", std::string("first"));
  // Shares its time with the events around it. They run in the order they were added, so "first"
  // is logged before the switch.
  go->AddEvent(0.2f, "SwitchToIdle");
  go->AddEvent(0.2f, "Tag", std::string("skipped"));  // the state changed before it
  anim->AddState("CountDownGo", go);
  anim->AddState("Idle", Clip("Idle", 1.0f, true));
  Frames(4, 0.1f);
  EXPECT_EQ(sink->got, (std::vector<std::string>{"first", "Switch"}));
  EXPECT_EQ(anim->currentState(), "Idle");

  // An event that switches the animator off stops it where it is.
  auto off = Clip("Off", 1.0f, false);
  off->AddEvent(0.1f, "TurnOff");
  anim->AddState("Off", off);
  anim->Play("Off");
  // The first frame reaches the event at 0.1 s and disables the animator, so the other four add no
  // time.
  Frames(5, 0.1f);
  EXPECT_FALSE(anim->enabled());
  EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-5f);

  // An unknown state is refused and the current one carries on.
  std::vector<std::string> warnings;
  Log::SetCapture([&](Log::Level l, std::string_view line) {
    if (l == Log::Level::Warn) warnings.emplace_back(line);
  });
  anim->Play("Nope");
  // The capture writes to a local list, so it ends before the ASSERT below, which can leave the
  // test early.
  Log::SetCapture(nullptr);
  EXPECT_EQ(anim->currentState(), "Off");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Nope"), std::string::npos);
}

TEST_F(AnimatorTest, DisabledFreezesAndEnablingRestartsTheDefaultState) {
  // Moves 100 units a second, so the x position tells how long the state has played: 30 after
  // three frames of 0.1 s.
  auto slide = Clip("Slide", 1.0f, true);
  slide->AddTrack("", AnimProperty::AnchoredPosition,
                  {{0.0f, glm::vec4(0.0f)}, {1.0f, glm::vec4(100.0f, 0, 0, 0)}});
  anim->AddState("Enter", slide);
  anim->AddState("Exit", Clip("Exit", 1.0f, false));
  auto* rt = root->GetComponent<RectTransform>();
  Frames(3, 0.1f);
  EXPECT_NEAR(rt->anchoredPosition.x, 30.0f, 1e-3f);

  anim->SetEnabled(false);
  Frames(5, 0.1f);
  EXPECT_NEAR(rt->anchoredPosition.x, 30.0f, 1e-3f);
  EXPECT_NEAR(anim->stateTime(), 0.3f, 1e-5f);

  anim->Play("Exit");  // played while disabled, then enabling returns to the default state
  anim->SetEnabled(true);
  EXPECT_EQ(anim->currentState(), "Enter");
  EXPECT_EQ(anim->stateTime(), 0.0f);
  // One frame from zero gives 10. Had the old time of 0.3 s been kept, x would be 40.
  Frames(1, 0.1f);
  EXPECT_NEAR(rt->anchoredPosition.x, 10.0f, 1e-3f);

  // Switching the object back on restarts the default state...
  anim->Play("Exit");
  Frames(1, 0.1f);
  root->SetActive(false);
  Frames(1, 0.1f);
  root->SetActive(true);
  Frames(1, 0.1f);
  EXPECT_EQ(anim->currentState(), "Enter");
  // ...unless a state was played on the way, as "switch on, then play" does.
  root->SetActive(false);
  Frames(1, 0.1f);
  root->SetActive(true);
  // Played after the object is back on but before the next frame, so the pending restart of the
  // default must not replace it. A state time of 0.1 shows Exit began at zero.
  anim->Play("Exit");
  Frames(1, 0.1f);
  EXPECT_EQ(anim->currentState(), "Exit");
  EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, UnscaledModeKeepsPlayingWhileTimeIsStopped) {
  anim->AddState("Spin", Clip("Spin", 10.0f, false));
  // A second animator in the same frames, differing in update mode, so the stopped clock is the
  // one cause of the different times.
  auto* other = label->AddComponent<Animator>();
  other->AddState("Spin", Clip("Spin", 10.0f, false));
  other->updateMode = AnimatorUpdateMode::UnscaledTime;
  Time::timeScale = 0.0f;
  Frames(2, 0.1f);
  // The time scale is static as well, so it is restored before the checks.
  Time::timeScale = 1.0f;
  EXPECT_EQ(anim->stateTime(), 0.0f);
  EXPECT_NEAR(other->stateTime(), 0.2f, 1e-5f);
}

}  // namespace
