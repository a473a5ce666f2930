#include "engine/core/Engine.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

void HashMix(uint64_t& h, uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
void HashFloat(uint64_t& h, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  HashMix(h, bits);
}
}  // namespace

// previous_ keeps the engine that was current until now and the destructor puts it back, so nested
// engines must be destroyed in reverse order of creation.
Engine::Engine() : scenes_(std::make_unique<SceneManager>()), previous_(g_current) {
  g_current = this;
  Time::Reset();
  // A new world starts as a fresh process would: no scene's look, nothing pressed.
  RenderSettings::Reset();
  Input::Reset();
}

Engine::~Engine() {
  routines_.Clear();
  // Tear down in reverse so children go before the objects that own them.
  for (auto& obj : world_) obj->destroyPending_ = true;
  for (auto it = world_.rbegin(); it != world_.rend(); ++it) TearDown(it->get());
  Transform::NoteStructureChange();
  // All links are cut before the list is cleared, so no object points at a parent or child that
  // was freed before it.
  for (auto& obj : world_) obj->transform_.children_.clear(), obj->transform_.parent_ = nullptr;
  world_.clear();
  for (auto& obj : templates_) obj->transform_.children_.clear(), obj->transform_.parent_ = nullptr;
  templates_.clear();
  // Systems must outlive the teardown above, because OnDetached may look them up; AudioSource
  // removes itself from the AudioSystem there.
  systemOrder_.clear();
  pendingSystems_.clear();
  systems_.clear();
  byRecord_.clear();
  RenderSettings::Reset();
  Input::Reset();
  g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

// ---------------------------------------------------------------------------------------------
// The frame, in one place.

void Engine::Frame(float realDeltaSeconds) {
  // A long hitch is cut to maximumDeltaTime, which also limits how many fixed steps the frame can
  // ask for at a given timeScale.
  const float dt = std::clamp(realDeltaSeconds, 0.0f, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTime += dt;
  Time::time += Time::deltaTime;

  // The answer is held until the end of the frame, so the outgoing scene still gets a whole frame
  // before SwitchNow runs.
  const bool switchScene = scenes_->AdvanceLoad();

  ForEachSystem([](SystemBase& s) { s.BeginFrame(); });
  RunPendingStarts();

  fixedAccumulator_ += Time::deltaTime;
  // What is left over carries into the next frame: with a step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01. The small tolerance lets a step run when rounding left the sum just
  // short. The step must be above zero for the loop to end.
  while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::inFixedStep = true;
    ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([](SystemBase& s) { s.FixedStep(Time::fixedDeltaTime); });
    Time::inFixedStep = false;
    // Behaviours woken during a step get their Start before the next step, or before Update if
    // this was the last.
    RunPendingStarts();
  }

  ForEachBehaviour([](Behaviour& b) { b.Update(); });
  routines_.TickFrame();
  ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
  ForEachSystem([](SystemBase& s) { s.Animate(Time::deltaTime); });
  if (renderHook) renderHook();
  routines_.TickEndOfFrame();
  ForEachSystem([](SystemBase& s) { s.EndFrame(); });
  ProcessDestroys();
  if (switchScene) scenes_->SwitchNow();
  ++Time::frameCount;
}

void Engine::ForEachSystem(const std::function<void(SystemBase&)>& fn) {
  // Inserting into systemOrder_ would invalidate the loop's iterators, so systems added during a
  // walk wait until it ends. A counter is used rather than a flag because walks can nest, and only
  // the outermost may place them.
  ++walkingSystems_;
  for (const auto& s : systemOrder_) fn(*s);
  if (--walkingSystems_ == 0) PlacePendingSystems();
}

void Engine::AddSystem(std::unique_ptr<SystemBase> system) {
  pendingSystems_.push_back(std::move(system));
  if (walkingSystems_ == 0) PlacePendingSystems();
}

void Engine::PlacePendingSystems() {
  for (auto& s : pendingSystems_) {
    const SystemOrder order = s->order();
    // upper_bound puts a system behind those of equal order, so ties keep the order in which they
    // were added.
    auto at = std::upper_bound(
        systemOrder_.begin(), systemOrder_.end(), order,
        [](SystemOrder o, const std::unique_ptr<SystemBase>& other) { return o < other->order(); });
    systemOrder_.insert(at, std::move(s));
  }
  pendingSystems_.clear();
}

void Engine::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
  // Behaviours added during the loop run from the next frame (their Start comes first).
  const size_t count = behaviours_.size();
  // Walked by index because fn may append to behaviours_ and make it reallocate.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) fn(*b);
  }
}

void Engine::RunPendingStarts() {
  // A Start that wakes further behaviours fills pendingStarts_ again, and the loop starts those in
  // the same call.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Behaviour* b : batch) {
      // A behaviour switched off and on again before its Start is queued twice; started_ turns the
      // second entry into a no-op.
      if (!b || b->started_) continue;
      if (!b->isActiveAndEnabled()) continue;  // waits for its next OnEnable
      b->started_ = true;
      b->Start();
    }
  }
}

void Engine::SetApplicationPaused(bool paused) {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
  }
  // An app in the background may be ended without a word: what it banked on the way (the ride
  // banks as it pauses) moves into the profile file proper.
  if (paused) Profile::Checkpoint();
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* Engine::CreateObject(const std::string& name, Transform* parent, ObjectHome home) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(this, name, home));
  GameObject* raw = obj.get();
  raw->serial_ = nextSerial_++;
  (home == ObjectHome::World ? world_ : templates_).push_back(std::move(obj));
  if (parent) raw->transform_.SetParent(parent, false);
  if (home == ObjectHome::World) {
    pendingEnter_.push_back(raw);
    // Outside a batch the object enters at once, and components added later join through
    // OnComponentAdded. Inside one it waits, so it can be fully set up before OnAttached and Awake
    // run.
    if (batch_ == 0) EndBatch();
  }
  return raw;
}

GameObject* Engine::CloneRecursive(const GameObject* src, Transform* parent, ObjectHome home,
                                   CloneMap& map, std::vector<GameObject*>& created) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(this, src->name, home));
  GameObject* copy = obj.get();
  copy->serial_ = nextSerial_++;
  (home == ObjectHome::World ? world_ : templates_).push_back(std::move(obj));
  copy->tag = src->tag;
  copy->activeSelf_ = src->activeSelf_;
  copy->pictureOnly = src->pictureOnly;
  copy->transform_.localPosition = src->transform_.localPosition;
  copy->transform_.localRotation = src->transform_.localRotation;
  copy->transform_.localScale = src->transform_.localScale;
  if (parent) {  // a new object under its parent: no other object's parents change
    copy->transform_.parent_ = parent;
    parent->children_.push_back(&copy->transform_);
  }
  map.Add(src, copy);
  for (const auto& c : src->components_) {
    auto cc = c->Clone();
    cc->gameObject_ = copy;
    map.Add(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  created.push_back(copy);
  for (Transform* child : src->transform_.children_)
    CloneRecursive(child->gameObject_, &copy->transform_, home, map, created);
  return copy;
}

GameObject* Engine::CloneObject(const GameObject* original, Transform* parent, ObjectHome home,
                                bool markAsClone) {
  if (!original) return nullptr;
  CloneMap map;
  std::vector<GameObject*> created;
  GameObject* root = CloneRecursive(original, parent, home, map, created);
  if (markAsClone) root->name += "(Clone)";
  // A separate pass, because a component may refer to an object copied after it, so the map must
  // be complete first. References that leave the hierarchy stay as they are, since the map returns
  // unknown pointers unchanged. It also comes before entering, so Awake already sees the copy's
  // own references.
  for (GameObject* obj : created)
    for (auto& c : obj->components_) c->RemapReferences(map);
  if (home == ObjectHome::World) {
    for (GameObject* obj : created) pendingEnter_.push_back(obj);
    if (batch_ == 0) EndBatch();
  }
  return root;
}

void Engine::EndBatch() {
  // The count may already be 0: CreateObject and CloneObject call this outside a batch to let
  // their objects enter at once.
  if (batch_ > 0) --batch_;
  if (batch_ > 0) return;
  // Objects enter in creation order, parents before children, components in order.
  while (!pendingEnter_.empty()) {
    // Moved out first, because the callbacks below can create objects, which append to
    // pendingEnter_ while this list is being walked.
    auto entering = std::move(pendingEnter_);
    pendingEnter_.clear();
    for (GameObject* obj : entering) {
      if (obj->destroyPending_) continue;
      for (auto& c : obj->components_) {
        c->OnAttached();
        if (c->IsBehaviour()) behaviours_.push_back(static_cast<Behaviour*>(c.get()));
      }
    }
    // A second pass, so the whole group's components are attached before the first Awake among
    // them runs.
    for (GameObject* obj : entering) {
      if (obj->destroyPending_) continue;
      Transform* p = obj->transform_.parent_;
      // Children are handled by their parent's refresh when the parent entered with them.
      if (p && std::find(entering.begin(), entering.end(), p->gameObject_) != entering.end())
        continue;
      Enter(obj);
    }
  }
}

void Engine::Enter(GameObject* obj) {
  const Transform* p = obj->transform_.parent_;
  // An object without a parent is treated as if it had a live one, so its own activeSelf_ decides.
  RefreshActive(obj, p ? p->gameObject_->liveActive_ : true);
}

void Engine::OnComponentAdded(GameObject* owner, Component* c) {
  if (owner->home_ != ObjectHome::World) return;
  // A component added to an object still waiting in a batch joins with the object.
  if (std::find(pendingEnter_.begin(), pendingEnter_.end(), owner) != pendingEnter_.end()) return;
  c->OnAttached();
  if (!c->IsBehaviour()) return;
  auto* b = static_cast<Behaviour*>(c);
  behaviours_.push_back(b);
  if (owner->liveActive_) Wake(b);
}

void Engine::Wake(Behaviour* b) {
  // Awake runs once, when the object first becomes live, even if the behaviour is disabled; only
  // OnEnable and Start wait for the enabled flag.
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  // Awake may have switched the object off or destroyed it.
  if (b->enabled_ && !b->enabledCalled_ && b->gameObject()->liveActive_ &&
      !b->gameObject()->destroyPending_) {
    // Set before the call, so a behaviour that disables itself inside OnEnable still gets the
    // matching OnDisable. It is then queued for Start all the same, and RunPendingStarts passes
    // over it.
    b->enabledCalled_ = true;
    b->OnEnable();
    if (!b->started_) pendingStarts_.push_back(b);
  }
}

void Engine::Sleep(Behaviour* b) {
  // Because OnDisable needs an outstanding OnEnable, a repeated Sleep does not call it again.
  // ProcessDestroys relies on this, as TearDown puts the same behaviours to sleep once more.
  if (b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
  routines_.StopAll(b);
}

void Engine::OnActiveChanged(GameObject* obj) {
  if (obj->home_ != ObjectHome::World) return;
  if (std::find(pendingEnter_.begin(), pendingEnter_.end(), obj) != pendingEnter_.end()) return;
  Enter(obj);
}

void Engine::RefreshActive(GameObject* obj, bool parentLive) {
  const bool live = parentLive && obj->activeSelf_ && !obj->destroyPending_;
  if (live != obj->liveActive_) {
    // Stored before the callbacks, because Wake tests it and a callback may switch behaviours on
    // this object.
    obj->liveActive_ = live;
    for (auto& c : obj->components_) {
      if (!c->IsBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c.get());
      if (live)
        Wake(b);
      else
        Sleep(b);
    }
  }
  // Copy: a callback may reparent children.
  const auto children = obj->transform_.children_;
  // The walk goes on even when this object did not change, so newly entered children below it are
  // still brought up to date.
  for (Transform* child : children) RefreshActive(child->gameObject_, obj->liveActive_);
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
  GameObject* obj = b->gameObject();
  // On an object that is not live nothing is called now; Wake reads the flag when the object
  // becomes live.
  if (!obj || obj->home_ != ObjectHome::World || !obj->liveActive_) return;
  if (b->enabled_) {
    Wake(b);
  } else if (b->enabledCalled_) {
    // A disabled behaviour keeps its routines running; only deactivation stops them.
    b->enabledCalled_ = false;
    b->OnDisable();
  }
}

void Engine::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0.0f) {
    // The due time is on the scaled clock, so the delay stretches with timeScale and stands still
    // while that is 0.
    timedDestroys_.push_back({obj, Time::time + delay});
    return;
  }
  // destroyPending_ is not set yet, so the object stays live for the rest of the frame and may be
  // queued again; ProcessDestroys skips the repeat.
  destroyQueue_.push_back(obj);
}

void Engine::KeepAcrossLoads(GameObject* obj) {
  if (!obj) return;
  // The mark goes on the root because UnloadScene looks only at objects without a parent.
  obj->transform_.root()->gameObject_->keepAcrossLoads_ = true;
}

void Engine::TearDown(GameObject* obj) {
  for (auto& c : obj->components_) {
    if (c->IsBehaviour()) {
      auto* b = static_cast<Behaviour*>(c.get());
      Sleep(b);
      if (b->awoken_) b->OnDestroy();
      // behaviours_ and pendingStarts_ may still hold this pointer and may be in the middle of a
      // walk, so it is only noted here and removed by CompactBehaviours.
      deadBehaviours_.insert(b);
    }
    // Templates were never attached, so they are not detached either.
    if (obj->home_ == ObjectHome::World) c->OnDetached();
  }
}

void Engine::ProcessDestroys() {
  if (!timedDestroys_.empty()) {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
      if (Time::time >= it->at) {
        destroyQueue_.push_back(it->obj);
        it = timedDestroys_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (destroyQueue_.empty()) return;
  // OnDestroy may destroy further objects; keep going until the queue is empty.
  std::vector<GameObject*> doomed;
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Everything going this round is switched off before any of it is torn down, so no
    // dying object hears from another (a trigger exit, say) while it is half gone.
    std::vector<GameObject*> round;
    std::vector<GameObject*> roots;
    for (GameObject* root : queue) {
      // Passes over repeated entries and objects already taken along with an ancestor.
      if (root->destroyPending_) continue;
      roots.push_back(root);
      const size_t first = round.size();
      round.push_back(root);
      root->destroyPending_ = true;
      // `round` serves as its own work list: children are appended while the index moves on, so
      // the loop reaches the whole subtree, parents first.
      for (size_t i = first; i < round.size(); ++i)
        for (Transform* c : round[i]->transform_.children_) {
          c->gameObject_->destroyPending_ = true;
          round.push_back(c->gameObject_);
        }
    }
    for (GameObject* o : round) {
      if (!o->liveActive_) continue;
      o->liveActive_ = false;
      for (auto& c : o->components_)
        if (c->IsBehaviour()) Sleep(static_cast<Behaviour*>(c.get()));
    }
    for (GameObject* o : round) TearDown(o);
    // The parent of a root may survive, so it must drop its link; links inside the subtree go when
    // the subtree is freed.
    for (GameObject* root : roots) root->transform_.DetachFromParent();
    doomed.insert(doomed.end(), round.begin(), round.end());
  }
  // Delayed entries hold raw pointers, so those of dying objects must go before the objects are
  // freed below.
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [](const TimedDestroy& t) { return t.obj->destroyPending_; }),
                       timedDestroys_.end());
  // The behaviours belong to the objects about to be freed, so the lists must let go of them
  // first.
  CompactBehaviours();
  auto dead = [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; };
  world_.erase(std::remove_if(world_.begin(), world_.end(), dead), world_.end());
  templates_.erase(std::remove_if(templates_.begin(), templates_.end(), dead), templates_.end());
}

void Engine::CompactBehaviours() {
  if (deadBehaviours_.empty()) return;
  auto dead = [this](Behaviour* b) { return b == nullptr || deadBehaviours_.count(b) > 0; };
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead),
                    behaviours_.end());
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), dead),
                       pendingStarts_.end());
  deadBehaviours_.clear();
}

void Engine::UnloadScene() {
  // Only roots are queued, as ProcessDestroys takes their descendants along.
  for (auto& obj : world_)
    if (!obj->transform_.parent_ && !obj->keepAcrossLoads_) destroyQueue_.push_back(obj.get());
  for (auto& obj : templates_)
    if (!obj->transform_.parent_ && !obj->keepAcrossLoads_) destroyQueue_.push_back(obj.get());
  timedDestroys_.clear();
  ProcessDestroys();
  // Called after the teardown, so systems clean up once the scene's objects have detached and been
  // freed.
  ForEachSystem([](SystemBase& s) { s.OnSceneUnloaded(); });
}

uint64_t Engine::StateHash() const {
  uint64_t h = 1469598103934665603ULL;
  HashMix(h, static_cast<uint64_t>(Time::frameCount));
  HashMix(h, Random::StateHash());
  for (const auto& obj : world_) {
    if (obj->InPictureOnly()) continue;
    for (char ch : obj->name) HashMix(h, static_cast<uint64_t>(ch));
    HashMix(h, obj->liveActive_ ? 1 : 0);
    const glm::vec3 p = obj->transform_.position();
    HashFloat(h, p.x);
    HashFloat(h, p.y);
    HashFloat(h, p.z);
    const glm::quat& q = obj->transform_.localRotation;
    HashFloat(h, q.x);
    HashFloat(h, q.y);
    HashFloat(h, q.z);
    HashFloat(h, q.w);
  }
  for (const auto& s : systemOrder_) s->ComputeHash(h);
  return h;
}

}  // namespace engine
