// The scenario runner against a small scene of its own: a behaviour that exposes methods and
// fields and records the input it sees, and a canvas with a button, a label, a bar and a hidden
// panel.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/headless/Utf8Escape.h"

using nlohmann::json;

namespace {

class Probe : public engine::Behaviour {
  LS_BEHAVIOUR(Probe)
 public:
  int clicks = 0;
  int lastArg = -1;
  float speed = 1.0f;
  std::string label = "idle";
  int backs = 0;
  int pauses = 0;
  int resumes = 0;
  int touches = 0;  // fingers down this frame (a touch that just ended is reported once more)
  float tiltX = 0.0f;
  // What code written against the mouse sees: presses of the primary button and where it is.
  int primaryDowns = 0;
  int primaryUps = 0;
  float primaryX = -1.0f;
  float spread = 0.0f;     // distance between the first two fingers while both are down
  int quitAfter = 0;       // frames until the game quits, as its exit dialog would; 0 never
  int throttleFrames = 0;  // frames the "Accelerate" button was held in
  int stops = 0;

  void Update() override {
    if (quitAfter > 0 && --quitAfter == 0) engine::Application::Quit();
    if (engine::Input::GetMouseButtonDown(0)) ++primaryDowns;
    if (engine::Input::GetMouseButtonUp(0)) ++primaryUps;
    if (engine::Input::GetMouseButton(0)) primaryX = engine::Input::mousePosition.x;
    if (engine::Input::touchCount() >= 2)
      spread =
          glm::distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
    touches = 0;
    for (const engine::Touch& t : engine::Input::touches())
      touches += t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
    tiltX = engine::Input::acceleration.x;
    if (engine::Input::GetBackKeyDown()) ++backs;
    if (engine::Input::GetButton("Accelerate")) ++throttleFrames;
    // Drawn from the game's random source, so the state hash depends on the seed.
    transform()->localPosition +=
        glm::vec3(engine::Random::Range(-1.0f, 1.0f), 0.0f, speed) * engine::Time::deltaTime;
  }
  void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
  void Click() { ++clicks; }
  void Stop() { ++stops; }
  void Add(int n) {
    lastArg = n;
    clicks += n;
  }

  static void Reflect(engine::Reflector<Probe>& r) {
    r.Method("Click", &Probe::Click)
        .Method("Add", &Probe::Add)
        .Method("Stop", &Probe::Stop)
        .Field("clicks", &Probe::clicks)
        .Field("lastArg", &Probe::lastArg)
        .Field("quitAfter", &Probe::quitAfter)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("backs", &Probe::backs)
        .Field("pauses", &Probe::pauses)
        .Field("resumes", &Probe::resumes)
        .Field("touches", &Probe::touches)
        .Field("tiltX", &Probe::tiltX)
        .Field("primaryDowns", &Probe::primaryDowns)
        .Field("primaryUps", &Probe::primaryUps)
        .Field("primaryX", &Probe::primaryX)
        .Field("spread", &Probe::spread)
        .Field("throttleFrames", &Probe::throttleFrames)
        .Field("stops", &Probe::stops)
        .Computed("z", [](const Probe& p) { return engine::Value(p.transform()->position().z); });
  }
};

// Asks for its own scene again every frame, so a load requested by anyone else never completes.
class Restless : public engine::Behaviour {
  LS_BEHAVIOUR(Restless)
 public:
  // The index must be the one RunScenario registers BuildRestlessScene under. With another index
  // this scene would replace itself once instead of for ever.
  void Update() override { engine::SceneManager::LoadSceneAsync(3); }
};

// Adds the RectTransform before returning, so callers can fetch it and call Place or Stretch
// straight away.
engine::GameObject* UiChild(const char* name, engine::GameObject* parent) {
  engine::GameObject* obj = engine::GameObject::Create(name, parent->transform());
  obj->AddComponent<engine::RectTransform>();
  return obj;
}

// Scripts find these objects by path, such as Canvas/Go/Label, so names and nesting here are part
// of the tests. Renaming one breaks the scripts and the expected error texts.
void BuildTestScene() {
  engine::GameObject* probe = engine::GameObject::Create("Probe");
  // `dump objects Player` filters on this tag and expects exactly one match, so no other object
  // here may carry it.
  probe->tag = "Player";
  probe->AddComponent<Probe>();

  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();

  engine::GameObject* go = UiChild("Go", canvas);
  // Sits around a quarter of the way across the canvas, well away from the free touches at 0.8 and
  // 0.9. Those fingers can therefore go down and lift without adding a click.
  go->GetComponent<engine::RectTransform>()->Place({0.25f, 0.25f}, {0.0f, 0.0f}, {200.0f, 100.0f});
  go->AddComponent<engine::Image>();
  // The handler is given by name, the same "Click" that Probe::Reflect registers. A press and
  // release on the button therefore shows up in Probe's clicks.
  go->AddComponent<engine::Button>()->onClick.AddCall(probe, "Click");
  engine::GameObject* label = UiChild("Label", go);
  label->GetComponent<engine::RectTransform>()->Stretch();
  auto* text = label->AddComponent<engine::Text>();
  text->text = "GO";
  // The label is stretched over the whole button, so it is kept out of hit testing and a press
  // meets the button's own image.
  text->raycastTarget = false;

  engine::GameObject* bar = UiChild("Bar", canvas);
  bar->GetComponent<engine::RectTransform>()->Place({0.5f, 0.9f}, {0.0f, 0.0f}, {400.0f, 20.0f});
  auto* fill = bar->AddComponent<engine::Image>();
  fill->type = engine::ImageType::Filled;
  // One half is exact in binary, so the dumped value can be compared with == after its trip
  // through JSON. The scripted 0.25, -0.5 and 2.5 have the same property.
  fill->SetFillAmount(0.5f);

  engine::GameObject* hidden = UiChild("Hidden", canvas);
  hidden->AddComponent<engine::Image>();
  // Kept inactive to show where the commands differ: `dump objects` lists it with active false,
  // `dump ui` leaves it out, and `press` reports no active object.
  hidden->SetActive(false);
}

// Two buttons side by side for the keyboard's focus to move between.
void BuildKeysScene() {
  engine::GameObject* probe = engine::GameObject::Create("Probe");
  probe->AddComponent<Probe>();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  const std::pair<const char*, const char*> buttons[] = {{"Go", "Click"}, {"Stop", "Stop"}};
  float x = 0.25f;
  for (const auto& [name, method] : buttons) {
    engine::GameObject* b = UiChild(name, canvas);
    b->GetComponent<engine::RectTransform>()->Place({x, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    b->AddComponent<engine::Image>();
    b->AddComponent<engine::Button>()->onClick.AddCall(probe, method);
    x += 0.5f;
  }
}

void BuildRestlessScene() { engine::GameObject::Create("Restless")->AddComponent<Restless>(); }

// Everything a test may look at after the run, held by value because the runner, driver and engine
// are gone by then. lines holds output parsed line by line, in the same order.
struct Outcome {
  bool ok = false;
  std::string error;
  std::string output;
  std::vector<json> lines;
};

// A fresh engine, profile and input for every run, as a new process would have.
Outcome RunScenario(const std::string& script) {
  engine::Profile::Close();
  Outcome run;
  {
    engine::Engine engine;
    engine::SceneManager::Register(1, "Test", BuildTestScene);
    engine::SceneManager::Register(2, "Keys", BuildKeysScene);
    engine::SceneManager::Register(3, "Restless", BuildRestlessScene);
    platform::HeadlessDriver driver(engine);
    std::ostringstream out;
    platform::ScenarioRunner runner(driver, out);
    run.ok = runner.RunText(script);
    run.error = runner.error();
    run.output = out.str();
  }
  engine::Profile::Close();
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
    run.lines.push_back(std::move(j));
  }
  return run;
}

// Uses every command of the language.
const char* const kFullScript = R"(# every command, against the test scene
seed 42
set int Coins 120
set float Volume 0.25
set string Name   Rider One   # the comment is not part of the value

load 1
frames 3
seconds 0.5
dump fields Probe
press Canvas/Go
dump fields Probe
frames 1
dump fields Probe
release Canvas/Go
frames 1
dump fields Probe
click Canvas/Go
touch 0.9 0.9
tilt -0.5
back
frames 2
dump fields Probe
untouch
frames 1
call Probe Add 5
call Probe Click
field Probe label hello world
field Probe speed 2.5
pause
resume
dump fields Probe
dump profile
dump ui
dump objects
dump objects Player
hash
)";

// Returns a reference into the given line, so the Outcome must outlive it. at() throws when a key
// is missing, which makes a line of the wrong kind fail the test at once.
const json& Values(const json& line) { return line.at("fields").at("values"); }

TEST(ScenarioRunner, FullScriptRunsEveryCommandAndDumpsWhatHappened) {
  const Outcome run = RunScenario(kFullScript);
  ASSERT_TRUE(run.ok) << run.error;
  // Six field dumps, then profile, ui, objects, tagged objects and hash make 11. The checks below
  // index lines by that order, so a dump added to the script shifts them. ASSERT stops the test
  // before an index can run past the end.
  ASSERT_EQ(run.lines.size(), 11u) << run.output;
  for (const json& line : run.lines) {
    // Each line carries the frame number and one payload key, nothing else.
    ASSERT_EQ(line.size(), 2u) << line;
    ASSERT_TRUE(line.at("frame").is_number_integer()) << line;
  }

  // Frames: the load, then 3 + round(0.5 * 30); input commands run none; click runs two.
  const json& settled = run.lines[0];
  EXPECT_EQ(settled.at("fields").at("type"), "Probe");
  // Takes the 18 scripted frames (3 + 15) off again. What is left was spent by the load itself,
  // which must be at least one.
  const long afterLoad = settled.at("frame").get<long>() - 18;
  EXPECT_GT(afterLoad, 0);
  EXPECT_EQ(Values(settled).at("touches"), 0);

  // A press is seen only once a frame runs; lifting it over the button is a click.
  EXPECT_EQ(run.lines[1].at("frame"), settled.at("frame"));
  EXPECT_EQ(Values(run.lines[1]).at("touches"), 0);
  EXPECT_EQ(Values(run.lines[2]).at("touches"), 1);
  EXPECT_EQ(Values(run.lines[2]).at("clicks"), 0);
  EXPECT_EQ(Values(run.lines[3]).at("touches"), 0);
  EXPECT_EQ(Values(run.lines[3]).at("clicks"), 1);

  // click is complete when it returns; the free touch and the tilt are held; back lasts a frame.
  const json& held = Values(run.lines[4]);
  // Four frames lie between the two dumps: two run by click and two by `frames 2`. The touch, tilt
  // and back commands add none.
  EXPECT_EQ(run.lines[4].at("frame").get<long>() - run.lines[3].at("frame").get<long>(), 4);
  EXPECT_EQ(held.at("clicks"), 2);
  EXPECT_EQ(held.at("touches"), 1);
  EXPECT_EQ(held.at("tiltX"), -0.5);
  // Still 1 although two frames ran after `back`, so the key was seen as pressed in only one of
  // them.
  EXPECT_EQ(held.at("backs"), 1);

  const json& last = Values(run.lines[5]);
  EXPECT_EQ(last.at("touches"), 0);
  // The 2 clicks counted so far, 5 from `call Probe Add 5` and 1 from `call Probe Click` give 8.
  // Lifting the free touch added none.
  EXPECT_EQ(last.at("clicks"), 2 + 5 + 1);
  EXPECT_EQ(last.at("lastArg"), 5);
  EXPECT_EQ(last.at("label"), "hello world");
  EXPECT_EQ(last.at("speed"), 2.5);
  EXPECT_EQ(last.at("pauses"), 1);
  EXPECT_EQ(last.at("resumes"), 1);
  EXPECT_TRUE(last.at("z").is_number_float());

  EXPECT_EQ(run.lines[6].at("profile"),
            json::parse(R"({"Coins":120,"Name":"Rider One","Volume":0.25})"));

  // Keyed by path, so these checks do not depend on the order in which elements are listed.
  std::map<std::string, json> ui;
  for (const json& e : run.lines[7].at("ui")) ui[e.at("path")] = e;
  ASSERT_TRUE(ui.count("Canvas/Go")) << run.lines[7];
  EXPECT_EQ(ui["Canvas/Go"].at("kind"), "Button");
  EXPECT_EQ(ui["Canvas/Go"].at("visible"), true);
  EXPECT_EQ(ui["Canvas/Go"].at("interactable"), true);
  EXPECT_EQ(ui["Canvas/Go"].at("text"), "GO");
  EXPECT_EQ(ui["Canvas/Bar"].at("fill"), 0.5);
  EXPECT_FALSE(ui.count("Canvas/Hidden")) << "inactive elements are not listed";

  std::map<std::string, json> objects;
  for (const json& o : run.lines[8].at("objects")) objects[o.at("path")] = o;
  EXPECT_EQ(objects.at("Canvas/Hidden").at("active"), false);
  EXPECT_EQ(objects.at("Canvas/Go/Label").at("name"), "Label");
  const json& tagged = run.lines[9].at("objects");
  ASSERT_EQ(tagged.size(), 1u);
  EXPECT_EQ(tagged[0].at("name"), "Probe");
  EXPECT_EQ(tagged[0].at("tag"), "Player");
  EXPECT_EQ(tagged[0].at("active"), true);
  ASSERT_EQ(tagged[0].at("position").size(), 3u);
  // The two values come from different dumps but can be compared exactly, because no command
  // between them runs a frame and the object has not moved.
  EXPECT_EQ(tagged[0].at("position")[2], last.at("z"));

  const std::string hash = run.lines[10].at("hash");
  // Sixteen lowercase hex digits, which is 64 bits with leading zeros kept.
  EXPECT_EQ(hash.size(), 16u);
  EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << hash;
}

TEST(ScenarioRunner, SameSeedGivesTheSameOutputAndAnotherSeedAnotherHash) {
  const Outcome first = RunScenario(kFullScript);
  const Outcome second = RunScenario(kFullScript);
  ASSERT_TRUE(first.ok && second.ok) << first.error << second.error;
  // Compares the whole output byte for byte, so anything that varies between runs, such as a clock
  // reading or an address, would fail here if it got into a dump.
  EXPECT_EQ(first.output, second.output);

  std::string reseeded = kFullScript;
  // Relies on the exact text "seed 42" being in the script. If it were gone, find would return
  // npos and replace would throw, so the test cannot quietly compare two equal seeds.
  reseeded.replace(reseeded.find("seed 42"), 7, "seed 43");
  const Outcome other = RunScenario(reseeded);
  ASSERT_TRUE(other.ok) << other.error;
  EXPECT_NE(other.lines.back().at("hash"), first.lines.back().at("hash"));
}

// The finger that presses the button and the free touch are tracked apart. Moving the free one
// leaves the press held, and only the release over the button counts as a click, so clicks ends at
// 1.
TEST(ScenarioRunner, TwoFingersHoldTwoThingsAtOnce) {
  const Outcome run = RunScenario(R"(load 1
press Canvas/Go
touch 0.9 0.1
frames 1
dump fields Probe
touch 0.8 0.1
frames 1
dump fields Probe
release Canvas/Go
untouch
frames 1
dump fields Probe
)");
  ASSERT_TRUE(run.ok) << run.error;
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(Values(run.lines[0]).at("touches"), 2);
  EXPECT_EQ(Values(run.lines[1]).at("touches"), 2) << "a second touch command moves the finger";
  EXPECT_EQ(Values(run.lines[2]).at("touches"), 0);
  EXPECT_EQ(Values(run.lines[2]).at("clicks"), 1);
}

// A scripted finger is what mouse-reading code (a colour picker's drag) sees as the primary
// button, and a second finger moving away from the first widens a pinch.
TEST(ScenarioRunner, FirstFingerIsThePrimaryPointerAndASecondOnePinches) {
  const Outcome run = RunScenario(R"(load 1
touch 0.25 0.5
frames 1
touch 0.5 0.5
frames 1
dump fields Probe
touch2 0.6 0.5
frames 1
dump fields Probe
touch2 0.9 0.5
frames 1
dump fields Probe
untouch2
untouch
frames 2
dump fields Probe
)");
  ASSERT_TRUE(run.ok) << run.error;
  ASSERT_EQ(run.lines.size(), 4u);
  // Touch commands take fractions of the screen while Probe records Input's own units, so expected
  // values are scaled by the width. It is a static member and can still be read after the run's
  // engine has gone.
  const float w = static_cast<float>(engine::Screen::width);
  const json drag = Values(run.lines[0]);
  EXPECT_EQ(drag.at("primaryDowns"), 1);
  EXPECT_FLOAT_EQ(drag.at("primaryX").get<float>(), 0.5f * w);
  // Fingers at 0.5 and 0.6 of the width are 0.1 of it apart. The next dump has them at 0.5 and
  // 0.9, hence 0.4. Both share the same height, so only x counts, and the tolerance absorbs float
  // rounding.
  EXPECT_NEAR(Values(run.lines[1]).at("spread").get<float>(), 0.1f * w, 1e-3f);
  EXPECT_NEAR(Values(run.lines[2]).at("spread").get<float>(), 0.4f * w, 1e-3f);
  const json after = Values(run.lines[3]);
  EXPECT_EQ(after.at("primaryDowns"), 1) << "the second finger is not the primary pointer";
  EXPECT_EQ(after.at("primaryUps"), 1);
  EXPECT_EQ(after.at("touches"), 0);
}

// The first key only shows where the focus is; the next ones move it and press, each key down
// for exactly one frame; a play key holds its play button; Escape is the back key.
TEST(ScenarioRunner, KeysMoveTheFocusPressAndHoldForOneFrame) {
  const Outcome run = RunScenario(R"(load 2
dump ui
key Tab
dump ui
key right
dump ui
key Return
key Up
key Escape
dump fields Probe
)");
  ASSERT_TRUE(run.ok) << run.error;
  ASSERT_EQ(run.lines.size(), 4u) << run.output;
  const auto focused = [&](size_t line) {
    std::string paths;
    for (const json& e : run.lines[line].at("ui"))
      if (e.at("focused") == true) paths += e.at("path").get<std::string>() + ";";
    return paths;
  };
  EXPECT_EQ(focused(0), "") << "no focus shows before a key is used";
  EXPECT_EQ(focused(1), "Canvas/Go;");
  EXPECT_EQ(focused(2), "Canvas/Stop;");
  EXPECT_EQ(run.lines[2].at("frame").get<long>() - run.lines[1].at("frame").get<long>(), 2);
  const json& probe = Values(run.lines[3]);
  EXPECT_EQ(probe.at("stops"), 1);
  EXPECT_EQ(probe.at("clicks"), 0);
  EXPECT_EQ(probe.at("throttleFrames"), 1);
  EXPECT_EQ(probe.at("backs"), 1);
}

// The line is used twice: placed in the script and then expected, quoted word for word, in the
// error.
struct BadLine {
  const char* line;
  const char* reason;  // part of the message
};

// Lines 1 and 2 are a comment and a blank, so numbering counts every line of the file.
std::string Around(const char* bad) {
  return std::string("# prelude\n\nload 1\nhash\n") + bad + "\nhash\n";
}

void ExpectFailsOnLine5(const Outcome& run, const BadLine& c) {
  EXPECT_FALSE(run.ok) << c.line;
  // rfind with a start of 0 can match only at the beginning, so this tests that the message starts
  // with the line number and the quoted command.
  EXPECT_EQ(run.error.rfind(std::string("line 5: `") + c.line + "`: ", 0), 0u) << run.error;
  EXPECT_NE(run.error.find(c.reason), std::string::npos) << run.error;
}

TEST(ScenarioRunner, ScriptErrorsNameTheLineAndNothingRuns) {
  const BadLine cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"FRAMES 3", "unknown command"},
      {"frames three", "bad frame count"},
      {"frames -1", "bad frame count"},
      {"frames 1.5", "bad frame count"},
      {"frames 2147483647", "bad frame count \"2147483647\" (at most 2592000"},
      {"frames", "usage: frames N"},
      {"seconds -2", "bad number of seconds"},
      {"seconds nan", "bad number of seconds"},
      {"seconds 1e9", "bad number of seconds"},
      {"touch 1.5 0.5", "bad screen position"},
      {"touch 0.5", "usage: touch"},
      {"touch2 0.5", "usage: touch2 X Y"},
      {"tilt left", "bad tilt"},
      {"tilt inf", "bad tilt"},
      {"set int Coins 1.5", "bad int"},
      {"set int Coins 99999999999", "bad int"},
      {"set float Volume loud", "bad float"},
      {"set bool Flag 1", "unknown type \"bool\""},
      {"set int Coins", "usage: set"},
      {"seed -1", "bad seed"},
      {"seed 99999999999999999999999", "bad seed"},
      {"load first", "bad scene index"},
      {"call Probe", "usage: call"},
      {"call Probe Add five", "bad int argument"},
      {"field Probe speed", "usage: field"},
      {"hash now", "takes no arguments"},
      {"autopilot", "usage: autopilot"},
      {"untouch 1", "takes no arguments"},
      {"press", "needs an object path"},
      {"dump", "usage: dump"},
      {"dump fields", "usage: dump fields TYPE"},
      {"dump profile now", "takes nothing more"},
      {"key", "usage: key NAME"},
      {"key Hyper", "no key \"Hyper\""},
      {"await 0", "bad number of seconds \"0\" (more than 0, at most 600)"},
      {"await 3600", "bad number of seconds"},
      {"await 1 2", "usage: await [SECONDS]"},
  };
  for (const BadLine& c : cases) {
    const Outcome run = RunScenario(Around(c.line));
    ExpectFailsOnLine5(run, c);
    EXPECT_TRUE(run.lines.empty()) << c.line << ": the script was checked before it ran";
  }
}

TEST(ScenarioRunner, RunErrorsNameTheLineAndStopThere) {
  const BadLine cases[] = {
      {"press Canvas/Nope", "no active object at \"Canvas/Nope\""},
      {"press Canvas/Hidden", "no active object"},
      {"click Probe", "not a UI element"},
      {"release Canvas/Go", "\"Canvas/Go\" is not pressed"},
      {"untouch", "no touch is held"},
      {"untouch2", "no second touch is held"},
      {"call Nope Click", "no behaviour of type Nope"},
      {"call Probe Jump", "Probe has no method Jump (registered: Add, Click, Stop)"},
      {"field Probe nope 1", "Probe has no field nope"},
      {"field Probe clicks many", "\"many\" does not fit field Probe.clicks"},
      {"field Probe z 3", "does not fit field Probe.z"},
      {"dump fields Restless", "no behaviour of type Restless"},
      {"load 7", "no scene has build index 7"},
  };
  for (const BadLine& c : cases) {
    const Outcome run = RunScenario(Around(c.line));
    ExpectFailsOnLine5(run, c);
    EXPECT_EQ(run.lines.size(), 1u) << c.line << ": the hash before it, none after";
  }
}

// `await` runs frames while an answer from outside is on its way and not one more; one that never
// comes is named once the real-time bound has passed.
TEST(ScenarioRunner, AwaitRunsFramesUntilTheOutsideAnswersArrivedAndNamesOneThatNeverCame) {
  // Asked once before each frame it would run: on its way for the first `calls` askings.
  long calls = 0;
  platform::ScenarioRunner::SetAwaitedAnswers([&calls] {
    return calls-- > 0
               ? std::vector<std::string>{"the connectivity check of \"http://127.0.0.1:9/\""}
               : std::vector<std::string>{};
  });
  const auto framesBetween = [](const Outcome& run) {
    return run.lines.at(1).at("frame").get<long>() - run.lines.at(0).at("frame").get<long>();
  };
  for (const long wanted : {0L, 5L}) {
    calls = wanted;
    const Outcome run = RunScenario("load 1\nhash\nawait\nhash\n");
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(framesBetween(run), wanted);
  }

  calls = std::numeric_limits<long>::max();
  const Outcome run = RunScenario("load 1\nawait 0.2\nhash\n");
  platform::ScenarioRunner::SetAwaitedAnswers({});
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.error,
            "line 2: `await 0.2`: after 0.2 s of real time still waiting for the connectivity "
            "check of \"http://127.0.0.1:9/\"");
}

TEST(ScenarioRunner, PressingWhatIsAlreadyPressedFails) {
  const Outcome run = RunScenario("load 1\npress Canvas/Go\nframes 1\npress Canvas/Go\n");
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.error, "line 4: `press Canvas/Go`: \"Canvas/Go\" is already pressed");
}

TEST(ScenarioRunner, ALoadThatNeverCompletesGivesUp) {
  // Every frame warns that a load replaces another; that is the point here, not worth reading.
  const engine::Log::Level level = engine::Log::GetLevel();
  engine::Log::SetLevel(engine::Log::Level::Error);
  const Outcome run = RunScenario("load 3\nload 1\nhash\n");
  // The log level is global, so it is put back before the checks and later tests log as before.
  engine::Log::SetLevel(level);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(
      run.error.rfind("line 2: `load 1`: scene 1 did not finish loading within 300 frames", 0), 0u)
      << run.error;
}

TEST(ScenarioRunner, AMissingScriptFileIsAnError) {
  engine::Engine engine;
  platform::HeadlessDriver driver(engine);
  std::ostringstream out;
  platform::ScenarioRunner runner(driver, out);
  EXPECT_FALSE(runner.RunFile("/nonexistent/dir/script.txt"));
  EXPECT_NE(runner.error().find("/nonexistent/dir/script.txt"), std::string::npos)
      << runner.error();
}

// Bytes that are not UTF-8 (a damaged profile, a raw `set string`) are shown, not fatal, in
// values and keys alike; well-formed text is left as it is.
TEST(ScenarioRunner, DumpsEscapeBytesThatAreNotUtf8) {
  // The second case is split into two literals because a hex escape takes in every hex digit that
  // follows it, and b is one. Joined up, it would read as a single escape too large for a char.
  const struct {
    std::string in, out;
  } cases[] = {
      {"Überholen \xe2\x9c\x93 \xf0\x9f\x8f\x8d", "Überholen \xe2\x9c\x93 \xf0\x9f\x8f\x8d"},
      {"a\xff"
       "b",
       "a\\xFFb"},
      {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong '/'
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
      {"cut \xe2\x9c", "cut \\xE2\\x9C"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::EscapeInvalidUtf8(c.in), c.out) << c.in;

  // No scene is loaded, as `set` and `dump profile` work without one. In the key, \xc3 opens a
  // two-byte sequence that k cannot continue, so that byte alone is escaped and the letters after
  // it stay as they are.
  const Outcome run = RunScenario(
      "set string Name \xff\xfe raw\nset int Bad\xc3key 1\ndump profile\n"
      "dump profile\n");
  ASSERT_TRUE(run.ok) << run.error;
  ASSERT_EQ(run.lines.size(), 2u) << run.output;
  EXPECT_EQ(run.lines[0]["profile"]["Name"], "\\xFF\\xFE raw");
  EXPECT_EQ(run.lines[0]["profile"]["Bad\\xC3key"], 1);
}

}  // namespace

namespace {

TEST(ScenarioRunner, AGameThatQuitsEndsTheScriptThereWithoutAnError) {
  const Outcome run = RunScenario("load 1\nfield Probe quitAfter 5\nframes 100\ndump fields Probe");
  ASSERT_TRUE(run.ok) << run.error;
  // The single line is the quit report. The `dump fields` after the 100 frames never runs, or
  // there would be two.
  ASSERT_EQ(run.lines.size(), 1u) << run.output;
  EXPECT_EQ(run.lines[0]["quit"], true);
  const long quitFrame = run.lines[0]["frame"];
  // The few frames of the load plus the five counted by quitAfter stay well under 20, while
  // running the full `frames 100` would go far past it.
  EXPECT_LT(quitFrame, 20) << "the frames after the quit were not run";

  // A new run starts afresh.
  const Outcome next = RunScenario("load 1\nframes 3\ndump fields Probe");
  ASSERT_TRUE(next.ok) << next.error;
  // Here the one line is the dump itself, so the quit requested in the run before did not carry
  // over into the new engine.
  EXPECT_EQ(next.lines.size(), 1u) << next.output;
}

}  // namespace
