/*
 * Forwards a behaviour's enabling and coroutine calls to the current engine, and uses the type's
 * tables to re-point references after a copy and to call methods by name.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag must already hold its new value here, since the engine reads it to choose between
  // waking the behaviour and calling OnDisable.
  if (Engine* e = Engine::Current()) e->OnBehaviourEnabledChanged(this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  // Like an inactive object, a behaviour not in the running world cannot run routines.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return {};
  return Engine::Current()->routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
  if (id) Engine::Current()->routines().Stop(id);
}

void Behaviour::StopAllCoroutines() { Engine::Current()->routines().StopAll(this); }

void Behaviour::RemapReferences(const CloneMap& map) {
  for (const FieldInfo& f : Type_().fields)
    if (f.remap) f.remap(*this, map);
}

bool Behaviour::Invoke(const std::string& method, const Value& arg) {
  const auto& methods = Type_().methods;
  auto it = methods.find(method);
  if (it == methods.end()) return false;
  it->second(*this, arg);
  return true;
}

}  // namespace engine
