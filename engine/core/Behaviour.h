#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Collider;

// Base of every game behaviour. The engine calls the lifecycle methods in the frame order of
// Engine::Frame; a behaviour overrides only what it needs.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the world.
  bool isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
  }

  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls a method registered in this behaviour's type; false when it has none of that name.
  bool Invoke(const std::string& method, const Value& arg = {});

  virtual const TypeInfo& Type_() const = 0;
  bool IsBehaviour() const override { return true; }
  // Re-points every reference field registered in Reflect(); an override that keeps references
  // the table does not list should call this too.
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
};

}  // namespace engine
