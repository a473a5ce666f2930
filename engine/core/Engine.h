#pragma once
// The runtime that owns every object and runs the frame. One engine is current at a time;
// behaviours reach it through the static helpers of GameObject, SceneManager, Time and the
// subsystems rather than holding a pointer.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class SceneManager;
struct SceneLoad;

// Where a subsystem runs among the others within each phase of the frame, earliest first. Each
// subsystem states its place (order()), so the order in which they happen to be created never
// matters.
enum class SystemOrder : int {
  Ui = 100,        // the UI takes this frame's pointers before anything else looks at them
  Services = 200,  // outside services: modal screens hide what they took, answers are delivered
  Physics = 300,
  Animation = 400,
  Render = 500,
  Audio = 600,  // last: sounds follow what the frame did
};

// A subsystem (physics, animation, audio, UI events, ...) that hooks into fixed phases of the
// frame. Each is created on first use through Engine::System<T>().
class SystemBase {
 public:
  virtual ~SystemBase() = default;
  virtual SystemOrder order() const = 0;
  virtual void BeginFrame() {}                  // after input is polled, before physics
  virtual void FixedStep(float) {}              // after every FixedUpdate of a physics step
  virtual void Animate(float) {}                // after LateUpdate
  virtual void EndFrame() {}                    // after end-of-frame routines, before destroys
  virtual void OnSceneUnloaded() {}             // the previous scene's objects are gone
  virtual void ComputeHash(uint64_t&) const {}  // folds its simulation state into a hash
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Runs one whole frame: physics steps, Update, routines, LateUpdate, animation, render,
  // end-of-frame routines and deferred destroys, in that order.
  void Frame(float realDeltaSeconds);
  // Called between animation and the end-of-frame routines, for a driver that draws inside the
  // frame. The window driver draws between its fixed steps instead, so it leaves this unset.
  std::function<void()> renderHook;
  // Someone looks at the frames (the window driver sets it while it runs; a renderHook counts
  // too): effects that are only ever seen, like particles, are simulated only then.
  bool framesDrawn = false;

  // The app went to the background (true) or came back (false).
  void SetApplicationPaused(bool paused);

  GameObject* CreateObject(const std::string& name, Transform* parent, ObjectHome home);
  GameObject* CloneObject(const GameObject* original, Transform* parent, ObjectHome home,
                          bool markAsClone);
  void Destroy(GameObject* obj, float delay);
  void KeepAcrossLoads(GameObject* obj);
  // Tears down every object of the current scene; kept objects survive.
  void UnloadScene();

  // While a batch is open, new objects wait to wake until the batch closes, so builders and
  // copies can wire every field before any Awake runs.
  void BeginBatch() { ++batch_; }
  void EndBatch();

  // Live world objects, in creation order (destroyed ones removed at the end of each frame).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return world_; }
  const std::vector<std::unique_ptr<GameObject>>& Templates() const { return templates_; }
  // Live behaviours in creation order; may contain null entries until the end of the frame.
  const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return *scenes_; }

  template <class S>
  S& System() {
    if (SystemBase* known = Lookup(typeid(S))) return *static_cast<S*>(known);
    auto s = std::make_unique<S>();
    S* raw = s.get();
    systems_.emplace(typeid(S), raw);
    byRecord_.emplace_back(&typeid(S), raw);
    AddSystem(std::move(s));
    return *raw;
  }
  template <class S>
  S* FindSystem() const {
    return static_cast<S*>(Lookup(typeid(S)));
  }

  // Whether anyone looks at the frames (framesDrawn or a renderHook): what is only ever seen
  // need not be worked out otherwise.
  bool FramesLookedAt() const { return framesDrawn || renderHook; }

  // A hash of the simulation state: every live object's name, activity and pose, the time,
  // the random source and whatever the subsystems add. Objects made for the picture only are left
  // out.
  uint64_t StateHash() const;

  // Called by GameObject and Behaviour.
  void OnComponentAdded(GameObject* owner, Component* c);
  void OnActiveChanged(GameObject* obj);
  void OnBehaviourEnabledChanged(Behaviour* b);

 private:
  void RunPendingStarts();
  void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);
  void ForEachSystem(const std::function<void(SystemBase&)>& fn);
  // Places a new subsystem by its order; one made while the systems run joins after that phase.
  void AddSystem(std::unique_ptr<SystemBase> system);
  void PlacePendingSystems();
  void Enter(GameObject* obj);  // an object joins the running world
  void RefreshActive(GameObject* obj, bool parentLive);
  void Wake(Behaviour* b);
  void Sleep(Behaviour* b);
  void TearDown(GameObject* obj);
  void ProcessDestroys();
  void CompactBehaviours();
  GameObject* CloneRecursive(const GameObject* src, Transform* parent, ObjectHome home,
                             CloneMap& map, std::vector<GameObject*>& created);

  std::vector<std::unique_ptr<GameObject>> world_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<GameObject*> pendingEnter_;
  struct TimedDestroy {
    GameObject* obj;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<GameObject*> destroyQueue_;
  int batch_ = 0;
  double fixedAccumulator_ = 0.0;
  unsigned long nextSerial_ = 1;
  std::unordered_set<Behaviour*> deadBehaviours_;

  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  // Systems are looked up many times a frame (every Camera::main, every ray cast). The few there
  // are compare first by the address of their type's record, the same wherever one program
  // names the type; the map, by the type's name, answers for a type named from another module.
  SystemBase* Lookup(const std::type_info& type) const {
    for (const auto& [record, system] : byRecord_)
      if (record == &type) return system;
    auto it = systems_.find(type);
    return it == systems_.end() ? nullptr : it->second;
  }
  std::unordered_map<std::type_index, SystemBase*> systems_;
  std::vector<std::pair<const std::type_info*, SystemBase*>> byRecord_;
  std::vector<std::unique_ptr<SystemBase>> systemOrder_;  // sorted by order()
  std::vector<std::unique_ptr<SystemBase>> pendingSystems_;
  int walkingSystems_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace engine
