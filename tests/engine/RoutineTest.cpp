// Routines: waits, nesting and cancellation, driven by the real frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Logs a line at each step of its routines, most of them with the frame number, so a test can read
// off when a wait ended.
class Runner : public Behaviour {
  LS_BEHAVIOUR(Runner)
 public:
  std::vector<std::string> log;
  bool flag = false;

  // Goes through the waits in turn: scaled seconds, next frame, a condition, then a nested routine
  // that itself waits for the end of the frame.
  Routine Countdown() {
    log.push_back("3@" + std::to_string(Time::frameCount));
    co_await WaitForSeconds{1.0f};
    log.push_back("2@" + std::to_string(Time::frameCount));
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(Time::frameCount));
    // The predicate reads flag through this, so the routine must not outlive its behaviour.
    co_await Until{[this] { return flag; }};
    log.push_back("flag@" + std::to_string(Time::frameCount));
    co_await Inner();
    log.push_back("after-inner@" + std::to_string(Time::frameCount));
  }
  Routine Inner() {
    log.push_back("inner");
    co_await EndOfFrame{};
    log.push_back("inner-eof@" + std::to_string(Time::frameCount));
  }
  // Hands over to a routine of its own and ends before its first wait.
  Routine HandOver() {
    log.push_back("hand-over");
    // Forever runs to its first wait inside this call, so "tick" is logged while HandOver is still
    // being started itself.
    StartCoroutine(Forever());
    co_return;
  }
  // Never ends by itself, so the log grows by one tick a frame until something cancels it.
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame{};
    }
  }
};

// Members are initialised in declaration order, so engine must stay above r: the object is created
// while the engine exists.
struct RoutineTest : ::testing::Test {
  Engine engine;
  Runner* r = GameObject::Create("R")->AddComponent<Runner>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 30);
  }
};

TEST_F(RoutineTest, WaitsResumeAtTheRightFrames) {
  r->StartCoroutine(r->Countdown());
  EXPECT_EQ(r->log, (std::vector<std::string>{"3@0"})) << "runs at once to its first wait";
  Frames(29);
  EXPECT_EQ(r->log.size(), 1u);
  Frames(1);  // game time reaches 1 s on frame 29 (30 frames of 1/30 s)
  ASSERT_EQ(r->log.size(), 2u);
  EXPECT_EQ(r->log[1], "2@29");
  Frames(1);
  EXPECT_EQ(r->log.back(), "next@30");
  Frames(5);
  EXPECT_EQ(r->log.size(), 3u) << "Until holds while false";
  r->flag = true;
  Frames(1);
  // The first Frame call is frame 0. By now 30 + 1 + 5 calls have used frames 0 to 35, so the flag
  // is seen on frame 36.
  EXPECT_EQ(r->log[3], "flag@36");
  EXPECT_EQ(r->log[4], "inner");
  EXPECT_EQ(r->log[5], "inner-eof@36") << "end of the same frame";
  EXPECT_EQ(r->log[6], "after-inner@36") << "the parent resumes as soon as the child ends";
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatEndsAtOnceAfterStartingAnotherLeavesThatOneRunning) {
  r->StartCoroutine(r->HandOver());
  EXPECT_EQ(r->log, (std::vector<std::string>{"hand-over", "tick"}));
  EXPECT_EQ(engine.routines().Count(), 1u) << "the ended one is gone, the started one is not";
  // Each frame adds one tick, so the started routine is resumed once a frame and not twice.
  Frames(2);
  EXPECT_EQ(r->log, (std::vector<std::string>{"hand-over", "tick", "tick", "tick"}));
}

TEST_F(RoutineTest, StoppingAndDeactivationCancel) {
  RoutineId id = r->StartCoroutine(r->Forever());
  Frames(2);
  r->StopCoroutine(id);
  Frames(2);
  // One tick at the start and one for each of the two frames before the stop; the two frames after
  // it add none.
  EXPECT_EQ(r->log.size(), 3u);

  r->log.clear();
  r->StartCoroutine(r->Forever());
  r->StartCoroutine(r->Countdown());
  r->StopAllCoroutines();
  EXPECT_EQ(engine.routines().Count(), 0u);

  r->log.clear();
  r->StartCoroutine(r->Forever());
  r->gameObject()->SetActive(false);
  Frames(3);
  // The single entry is the tick logged at the start, before the object was deactivated.
  EXPECT_EQ(r->log.size(), 1u) << "deactivating the object kills its routines";
  EXPECT_FALSE(r->StartCoroutine(r->Forever())) << "an inactive object starts none";

  r->gameObject()->SetActive(true);
  // Countdown is left in its one-second wait, so the object is destroyed with a routine still
  // pending.
  r->StartCoroutine(r->Countdown());
  GameObject::Destroy(r->gameObject());
  Frames(2);  // routines die with their behaviour, and ASan checks nothing dangles
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsHoldWhileTimeIsStopped) {
  r->StartCoroutine(r->Countdown());
  Time::timeScale = 0.0f;
  // Sixty frames are two seconds of unscaled time, enough to end the wait if it ignored timeScale.
  Frames(60);
  EXPECT_EQ(r->log.size(), 1u);
  Time::timeScale = 1.0f;
  // None of the stopped time counted, so the wait still needs its full second: 30 frames of 1/30
  // s.
  Frames(30);
  EXPECT_EQ(r->log.size(), 2u);
}

}  // namespace

namespace {

class Named : public Behaviour {
  LS_BEHAVIOUR(Named)
 public:
  int seen = 0;
  Routine CountTo(int n) {
    for (int i = 0; i < n; ++i) {
      ++seen;
      co_await NextFrame{};
    }
  }
  // Registers the routine under the string that SendMessage looks up; the name must match the one
  // the test sends.
  static void Reflect(Reflector<Named>& r) { r.Method("CountTo", &Named::CountTo); }
};

TEST(RoutineByName, ARoutineCalledByNameRunsOnItsBehaviour) {
  Engine engine;
  GameObject* go = GameObject::Create("N");
  auto* n = go->AddComponent<Named>();
  // Calling CountTo is not enough: the routine it returns must also be started and resumed each
  // frame for seen to reach 3.
  go->SendMessage("CountTo", 3);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 30);
  // Five frames are more than the three steps need, which shows that the count stops at n.
  EXPECT_EQ(n->seen, 3);
}

}  // namespace

namespace {

// Waits whose predicates own shared state, and nested routines stopped half-way: the compiler
// in use destroys co_await temporaries twice, which ASan would catch here.
class Holder : public Behaviour {
  LS_BEHAVIOUR(Holder)
 public:
  int finished = 0;
  // The counter is taken by value, so the suspended routine holds its own reference, as do the
  // predicates that capture it. The test reads leaks from use_count.
  Routine WaitOn(std::shared_ptr<int> counter) {
    auto reachedThree = [counter] { return *counter >= 3; };
    co_await Until{reachedThree};
    auto always = [counter] { return true; };
    co_await Until{always};  // ready at once
    co_await Child(counter);
    ++finished;
  }
  Routine Child(std::shared_ptr<int> counter) {
    auto reachedFive = [counter] { return *counter >= 5; };
    co_await Until{reachedFive};
  }
};

TEST(RoutineOwnership, PredicatesAndNestedRoutinesAreFreedExactlyOnce) {
  Engine engine;
  auto* h = GameObject::Create("H")->AddComponent<Holder>();
  auto counter = std::make_shared<int>(0);
  h->StartCoroutine(h->WaitOn(counter));
  // The counter reaches 3 on the third pass, which moves WaitOn into Child, and 5 on the fifth,
  // which ends both. The remaining passes must not finish it again.
  for (int i = 0; i < 8; ++i) {
    ++*counter;
    engine.Frame(1.0f / 30);
  }
  EXPECT_EQ(h->finished, 1);
  EXPECT_EQ(counter.use_count(), 1) << "every copy the waits held is gone";

  *counter = 4;
  h->StartCoroutine(h->WaitOn(counter));
  engine.Frame(1.0f / 30);  // now inside Child, waiting for 5
  h->StopAllCoroutines();
  EXPECT_EQ(counter.use_count(), 1) << "stopping frees the nested routine too";
}

}  // namespace
