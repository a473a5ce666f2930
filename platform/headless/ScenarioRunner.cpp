#include "platform/headless/ScenarioRunner.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReadFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/profile/Profile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDump.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/Utf8Escape.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Floats are written with the fewest digits that read back as the same float (0.1, not
// 0.10000000149011612), so dumps stay readable and diff cleanly.
Json FloatJson(float f) {
  // JSON has no way to write infinity or NaN, so both become null.
  if (!std::isfinite(f)) return nullptr;
  // The shortest text is read back as a double because the JSON library stores doubles: 0.1f
  // becomes "0.1" and then the double 0.1. Converting the float directly would bring the long tail
  // back.
  return std::strtod(fmt::format("{}", f).c_str(), nullptr);
}

// Reads n floats in a row starting at v. Callers pass the address of a vector's x, relying on glm
// keeping the components next to each other.
Json VecJson(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(FloatJson(v[i]));
  return a;
}

// The variant picks the overload by the type it holds. The GameObject* overload must stay: without
// it a pointer would convert to bool and be dumped as true or false instead of a path.
Json ValueJson(const engine::Value& value) {
  struct Visitor {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool b) const { return b; }
    Json operator()(int i) const { return i; }
    Json operator()(float f) const { return FloatJson(f); }
    Json operator()(const std::string& s) const { return s; }
    Json operator()(const glm::vec3& v) const { return VecJson(&v.x, 3); }
    Json operator()(const glm::vec4& v) const { return VecJson(&v.x, 4); }
    Json operator()(engine::GameObject* g) const { return g ? Json(g->Path()) : Json(nullptr); }
  };
  return std::visit(Visitor{}, value);
}

// The first behaviour of that type on an active object, as SendMessage would reach it: an
// object's own enabled flag does not hide it from the runner.
engine::Behaviour* FindBehaviour(const std::string& type) {
  // The engine's list order decides which behaviour wins when several share a type. The null and
  // destroyed checks come first because the later tests use the object.
  for (engine::Behaviour* b : engine::Engine::Current()->Behaviours()) {
    if (!b || !b->gameObject() || b->gameObject()->isDestroyed()) continue;
    if (b->gameObject()->activeInHierarchy() && b->Type_().name == type) return b;
  }
  return nullptr;
}

// Controls by type, then method.
std::map<std::string, std::map<std::string, ScenarioRunner::Control>>& Controls() {
  // Built on first use, so a control can be added from any start-up code whatever the
  // initialisation order, and deliberately not deleted, so it stays usable while other statics are
  // torn down at exit.
  static auto* controls = new std::map<std::string, std::map<std::string, ScenarioRunner::Control>>;
  return *controls;
}

ScenarioRunner::AutopilotControl& TheAutopilotControl() {
  static auto* control = new ScenarioRunner::AutopilotControl;
  return *control;
}

ScenarioRunner::AwaitedAnswers& TheAwaitedAnswers() {
  static auto* awaited = new ScenarioRunner::AwaitedAnswers;
  return *awaited;
}

// Uses find rather than operator[], so asking for an unknown type or method adds no empty entry.
// The pointer stays good while other controls are added, since map nodes do not move.
const ScenarioRunner::Control* FindControl(const std::string& type, const std::string& method) {
  const auto t = Controls().find(type);
  if (t == Controls().end()) return nullptr;
  const auto m = t->second.find(method);
  return m == t->second.end() ? nullptr : &m->second;
}

// Feeds the error text of Call, so it names both kinds of target Call accepts: the type's own
// methods first, then the added controls.
std::string MethodList(const engine::TypeInfo& type) {
  std::string list;
  for (const auto& [name, fn] : type.methods) list += (list.empty() ? "" : ", ") + name;
  if (const auto t = Controls().find(type.name); t != Controls().end())
    for (const auto& [name, fn] : t->second) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none registered" : list;
}

std::string FieldList(const engine::TypeInfo& type) {
  std::string list;
  for (const auto& f : type.fields) list += (list.empty() ? "" : ", ") + f.name;
  return list.empty() ? "none registered" : list;
}

// Every string and key of `value` made valid UTF-8, so that dumping it cannot throw.
Json Escaped(const Json& value) {
  if (value.is_string()) return EscapeInvalidUtf8(value.get_ref<const std::string&>());
  if (value.is_array()) {
    Json list = Json::array();
    for (const Json& item : value) list.push_back(Escaped(item));
    return list;
  }
  if (value.is_object()) {
    Json object = Json::object();
    for (const auto& [name, item] : value.items()) object[EscapeInvalidUtf8(name)] = Escaped(item);
    return object;
  }
  // Numbers, booleans and null hold no text and are copied unchanged; this is also where the
  // recursion ends.
  return value;
}

// One output line. Flushed at once so a reader piping the output sees each dump as it happens,
// and a run that dies later still leaves what it printed.
void Emit(std::ostream& out, const char* key, Json value) {
  // The ordered JSON type keeps insertion order, so "frame" comes first on the line. Only the
  // value is escaped, so key must itself be valid UTF-8.
  Json line;
  line["frame"] = engine::Time::frameCount;
  line[key] = Escaped(value);
  out << line.dump() << '\n' << std::flush;
}

// Where a finger goes to press the element at `path`: the centre of its rect on screen.
bool UiElementCentre(const std::string& path, glm::vec2& centre, std::string& problem) {
  engine::GameObject* obj = engine::GameObject::Find(path);
  if (!obj) {
    problem = fmt::format("no active object at \"{}\"", path);
    return false;
  }
  if (!obj->GetComponentInParent<engine::RectTransform>()) {
    problem = fmt::format("\"{}\" is not a UI element (no RectTransform)", path);
    return false;
  }
  centre = engine::ScreenRectOf(obj).center();
  // The touch is real, so something in front takes it; say so, since the press then does nothing
  // to the element the script named.
  auto& events = engine::Engine::Current()->System<engine::EventSystem>();
  engine::Graphic* hit = events.Raycast(centre);
  // Both sides are resolved to the object that handles the event before they are compared, because
  // the topmost graphic may be a child such as a button's label. An element with no handler gives
  // a null wanted and no warning. A mismatch only warns: the function still returns true and the
  // touch is made.
  engine::GameObject* wanted = engine::EventSystem::HandlerTarget(obj);
  engine::GameObject* got = hit ? engine::EventSystem::HandlerTarget(hit->gameObject()) : nullptr;
  if (wanted && got != wanted)
    engine::Log::Warn("press {}: the touch at ({}, {}) lands on {}", path, centre.x, centre.y,
                      got   ? got->Path()
                      : hit ? hit->gameObject()->Path()
                            : "nothing");
  return true;
}

// Active elements only: a hidden panel shows by its absence.
Json CollectUiJson(const engine::Engine& engine) {
  std::unordered_set<std::string> activePaths;
  for (const auto& obj : engine.Objects())
    if (!obj->isDestroyed() && obj->activeInHierarchy()) activePaths.insert(obj->Path());
  Json list = Json::array();
  for (const engine::UiElementInfo& e : engine::CollectUi()) {
    if (!activePaths.count(e.path)) continue;
    Json o;
    o["path"] = e.path;
    o["kind"] = e.kind;
    o["visible"] = e.visible;
    o["interactable"] = e.interactable;
    o["text"] = e.text;
    o["fill"] = e.fill ? FloatJson(*e.fill) : Json(nullptr);
    o["focused"] = e.focused;
    list.push_back(std::move(o));
  }
  return list;
}

}  // namespace

// Both arguments are kept as references, so the driver and the stream must outlive the runner.
ScenarioRunner::ScenarioRunner(HeadlessDriver& driver, std::ostream& out)
    : driver_(driver), out_(out) {}

ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::RunFile(const std::string& path) {
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxTextFileBytes);
  if (!file.ok) {
    // This message has no line number, since no command was reached.
    error_ = fmt::format("cannot read scenario script \"{}\": {}", path, file.error);
    return false;
  }
  return RunText(file.bytes);
}

// Parses into a local list and runs nothing unless the whole script parsed. Held touches are not
// reset here, so a second script given to the same runner can release what the first one pressed.
bool ScenarioRunner::RunText(const std::string& script) {
  error_.clear();
  std::vector<ScenarioCommand> commands;
  if (!ParseScenario(script, commands, error_)) return false;
  for (const ScenarioCommand& c : commands) {
    // A failed command has already set error_ through Fail. The quit test follows each command,
    // since a command that runs frames may let the game quit.
    if (!Execute(c)) return false;
    // The game quit (its exit dialog): nothing is left to run the rest of the script against.
    if (engine::Application::quitRequested) {
      Emit(out_, "quit", true);
      return true;
    }
  }
  return true;
}

// The result is false in every case, so a caller can record the error and leave with one return
// statement.
bool ScenarioRunner::Fail(const ScenarioCommand& command, const std::string& message) {
  error_ = ScenarioErrorText(command.line, command.text, message);
  return false;
}

bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  using V = ScenarioVerb;
  switch (c.verb) {
    case V::Seed:
      engine::Random::Seed(c.seed);
      return true;
    case V::SetInt:
      engine::Profile::SetInt(c.target, c.intValue);
      return true;
    case V::SetFloat:
      engine::Profile::SetFloat(c.target, c.x);
      return true;
    case V::SetString:
      engine::Profile::SetString(c.target, c.value);
      return true;
    case V::Load:
      return Load(c);
    case V::Frames:
      driver_.RunFrames(c.count);
      return true;
    case V::Press:
      return Press(c);
    case V::Release:
      return Release(c);
    case V::Click:
      if (!Press(c)) return false;
      driver_.StepFrame();
      Release(c);
      driver_.StepFrame();
      return true;
    case V::Touch:
      return HoldFreeTouch(c, freeTouch_);
    case V::Touch2:
      return HoldFreeTouch(c, freeTouch2_);
    case V::Untouch:
      return LiftFreeTouch(c, freeTouch_);
    case V::Untouch2:
      return LiftFreeTouch(c, freeTouch2_);
    case V::Tilt:
      driver_.SetTilt(c.x);
      return true;
    case V::Call:
      return Call(c);
    case V::Field:
      return SetField(c);
    case V::Key:
      if (c.value.empty())
        PressKey(c.target);
      else
        HoldKey(c.target, c.value == "down");
      return true;
    case V::Back:
      driver_.PressBack();
      return true;
    case V::Pause:
    case V::Resume:
      driver_.engine().SetApplicationPaused(c.verb == V::Pause);
      driver_.StepFrame();
      return true;
    case V::DumpProfile:
      DumpProfile();
      return true;
    case V::DumpUi:
      Emit(out_, "ui", CollectUiJson(driver_.engine()));
      return true;
    case V::DumpFields:
      return DumpFields(c);
    case V::DumpObjects:
      DumpObjects(c.target);
      return true;
    case V::Hash:
      Emit(out_, "hash", fmt::format("{:016x}", driver_.engine().StateHash()));
      return true;
    case V::Await:
      return Await(c);
    case V::Autopilot: {
      const AutopilotControl& control = TheAutopilotControl();
      if (!control) return Fail(c, "no autopilot is installed");
      const std::string problem = control(c.target);
      return problem.empty() || Fail(c, problem);
    }
  }
  return Fail(c, "command not handled");
}

bool ScenarioRunner::Load(const ScenarioCommand& c) {
  // The parser reads the index as a non-negative int before widening it, so the cast back loses
  // nothing.
  const int index = static_cast<int>(c.count);
  if (!driver_.engine().scenes().Get(index))
    return Fail(c, fmt::format("no scene has build index {}", index));
  auto load = engine::SceneManager::LoadSceneAsync(index);
  // WaitFor tests for completion before each frame, so a load that is already done runs none. The
  // limit of 300 frames is 10 seconds of game clock.
  if (!driver_.WaitFor(*load, kMaxLoadFrames))
    return Fail(
        c, fmt::format("scene {} did not finish loading within {} frames", index, kMaxLoadFrames));
  return true;
}

// Shared by touch and touch2; finger refers to the member that remembers that touch. Fractions
// become pixels: 0.5, 0.25 on a 1280 by 720 screen is (640, 180).
bool ScenarioRunner::HoldFreeTouch(const ScenarioCommand& c, int& finger) {
  const glm::vec2 at(c.x * static_cast<float>(engine::Screen::width),
                     c.y * static_cast<float>(engine::Screen::height));
  // A new touch starts when none is remembered or the driver no longer holds it. After untouch, a
  // touch with no frame between gets a different id, because the driver keeps the lifting finger
  // in its map until the next frame has reported its end.
  if (finger < 0 || !driver_.MoveTouch(finger, at)) finger = driver_.HoldTouch(at);
  return true;
}

bool ScenarioRunner::LiftFreeTouch(const ScenarioCommand& c, int& finger) {
  // The address tells which of the two members was passed, and so which message fits.
  if (finger < 0)
    return Fail(c, &finger == &freeTouch_ ? "no touch is held" : "no second touch is held");
  driver_.LiftTouch(finger);
  // Forgotten at once, although the driver reports the end only in the next frame, so a second
  // untouch fails instead of lifting twice.
  finger = -1;
  return true;
}

bool ScenarioRunner::Press(const ScenarioCommand& c) {
  // Release finds its finger by path alone, so a path may be held only once. Different paths can
  // be held together, each with its own finger.
  for (const auto& [path, finger] : pressed_)
    if (path == c.target) return Fail(c, fmt::format("\"{}\" is already pressed", c.target));
  glm::vec2 centre(0.0f);
  std::string problem;
  if (!UiElementCentre(c.target, centre, problem)) return Fail(c, problem);
  pressed_.emplace_back(c.target, driver_.HoldTouch(centre));
  return true;
}

// The touch is lifted where it went down even if the element has since moved or been hidden,
// as a finger would be.
bool ScenarioRunner::Release(const ScenarioCommand& c) {
  for (auto it = pressed_.begin(); it != pressed_.end(); ++it) {
    if (it->first != c.target) continue;
    driver_.LiftTouch(it->second);
    // Erasing invalidates the iterator, so the function must return here rather than go on with
    // the loop.
    pressed_.erase(it);
    return true;
  }
  return Fail(c, fmt::format("\"{}\" is not pressed", c.target));
}

// Down for one frame, up in the next, as a quick tap on a keyboard: what the key holds (a play
// button, a focus button) is held in the first frame and let go in the second.
void ScenarioRunner::PressKey(const std::string& name) {
  const engine::KeyBinding* key = engine::FindKeyBinding(name);  // checked when parsed
  engine::Input::lastDevice = engine::Input::Device::Keyboard;
  if (key->back) driver_.PressBack();
  for (const char* button : {key->play, key->panel})
    if (button) driver_.SetButton(button, true);
  driver_.StepFrame();
  for (const char* button : {key->play, key->panel})
    if (button) driver_.SetButton(button, false);
  driver_.StepFrame();
}

void ScenarioRunner::SetAutopilotControl(AutopilotControl control) {
  TheAutopilotControl() = std::move(control);
}

void ScenarioRunner::SetAwaitedAnswers(AwaitedAnswers awaited) {
  TheAwaitedAnswers() = std::move(awaited);
}

bool ScenarioRunner::Await(const ScenarioCommand& c) {
  const AwaitedAnswers& awaited = TheAwaitedAnswers();
  if (!awaited) return true;
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(c.x));
  for (std::vector<std::string> pending = awaited(); !pending.empty(); pending = awaited()) {
    if (std::chrono::steady_clock::now() > end)
      return Fail(c, fmt::format("after {} s of real time still waiting for {}", c.x,
                                 fmt::join(pending, ", ")));
    driver_.StepFrame();
    if (engine::Application::quitRequested) return true;
    // Answers from workers come in real time: a short rest lets them arrive in a few frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A held key holds its buttons from the next frame until it is let go; the back key, which is
// only ever an instant, goes down once.
void ScenarioRunner::HoldKey(const std::string& name, bool down) {
  const engine::KeyBinding* key = engine::FindKeyBinding(name);  // checked when parsed
  if (key->back && down) driver_.PressBack();
  for (const char* button : {key->play, key->panel})
    if (button) driver_.SetButton(button, down);
}

void ScenarioRunner::AddControl(const std::string& type, const std::string& method,
                                Control control) {
  Controls()[type][method] = std::move(control);
}

// A registered method wins over an added control of the same name. A control is reached only while
// a behaviour of that type is on an active object, because that lookup comes first.
bool ScenarioRunner::Call(const ScenarioCommand& c) {
  engine::Behaviour* b = FindBehaviour(c.target);
  if (!b) return Fail(c, fmt::format("no behaviour of type {} on an active object", c.target));
  const engine::TypeInfo& type = b->Type_();
  // Without an argument in the script a default Value is passed, which keeps "no argument"
  // distinct from the number 0.
  const engine::Value argument = c.hasArgument ? engine::Value(c.intValue) : engine::Value();
  if (type.methods.count(c.member)) {
    b->Invoke(c.member, argument);
    return true;
  }
  if (const Control* control = FindControl(c.target, c.member)) {
    (*control)(argument);
    return true;
  }
  return Fail(
      c, fmt::format("{} has no method {} (registered: {})", c.target, c.member, MethodList(type)));
}

bool ScenarioRunner::SetField(const ScenarioCommand& c) {
  engine::Behaviour* b = FindBehaviour(c.target);
  if (!b) return Fail(c, fmt::format("no behaviour of type {} on an active object", c.target));
  const engine::FieldInfo* field = b->Type_().Field(c.member);
  if (!field)
    return Fail(c, fmt::format("{} has no field {} (registered: {})", c.target, c.member,
                               FieldList(b->Type_())));
  // The value is still the script's text; the field's own setter converts it and reports false
  // when it cannot.
  if (!field->set(*b, c.value))
    return Fail(c, fmt::format("\"{}\" does not fit field {}.{} (or it is read-only)", c.value,
                               c.target, c.member));
  return true;
}

// Each entry keeps its stored type in the output, and keys appear in the order Profile::All gives
// them.
void ScenarioRunner::DumpProfile() {
  Json values = Json::object();
  for (const auto& e : engine::Profile::All()) {
    switch (e.type) {
      case engine::Profile::Type::Int:
        values[e.key] = e.intValue;
        break;
      case engine::Profile::Type::Float:
        values[e.key] = FloatJson(e.floatValue);
        break;
      case engine::Profile::Type::String:
        values[e.key] = e.stringValue;
        break;
    }
  }
  Emit(out_, "profile", std::move(values));
}

// Uses the same lookup as Call and SetField, so it shows the very behaviour those commands would
// act on.
bool ScenarioRunner::DumpFields(const ScenarioCommand& c) {
  engine::Behaviour* b = FindBehaviour(c.target);
  if (!b) return Fail(c, fmt::format("no behaviour of type {} on an active object", c.target));
  Json values = Json::object();
  for (const auto& f : b->Type_().fields) values[f.name] = ValueJson(f.get(*b));
  Json fields;
  fields["type"] = c.target;
  fields["values"] = std::move(values);
  Emit(out_, "fields", std::move(fields));
  return true;
}

// Inactive objects are listed too (with "active": false): a test often wants to see that a panel
// was switched off, not merely miss it.
void ScenarioRunner::DumpObjects(const std::string& tag) {
  Json list = Json::array();
  for (const auto& obj : driver_.engine().Objects()) {
    // An empty tag selects every object; otherwise the whole tag must match.
    if (obj->isDestroyed() || (!tag.empty() && obj->tag != tag)) continue;
    const glm::vec3 p = obj->transform()->position();
    Json o;
    o["name"] = obj->name;
    o["path"] = obj->Path();
    o["tag"] = obj->tag;
    o["active"] = obj->activeInHierarchy();
    o["position"] = VecJson(&p.x, 3);
    list.push_back(std::move(o));
  }
  Emit(out_, "objects", std::move(list));
}

}  // namespace platform
