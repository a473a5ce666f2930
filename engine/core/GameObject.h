#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace engine {

class Behaviour;
class Engine;

// Where an object lives: in the running world, or as a template kept out of it.
enum class ObjectHome { World, Template };

class GameObject {
 public:
  std::string name;
  std::string tag = "Untagged";

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Creation goes through the engine so every object has a home.
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  // A template: an inactive blueprint outside the world, copied by Instantiate.
  static GameObject* CreateTemplate(const std::string& name);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return liveActive_; }
  void SetActive(bool active);
  bool isTemplate() const { return home_ == ObjectHome::Template; }
  bool isDestroyed() const { return destroyPending_; }

  // Made for the picture alone (a crash's wreck, a HUD badge): nothing of the ride reads it, so
  // it and everything under it stay out of the simulation's state hash, and a ride shows the same
  // state with or without it.
  bool pictureOnly = false;
  bool InPictureOnly() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children()) {
      GameObject* go = c->gameObject();
      if (!includeInactive && !go->activeSelf()) continue;
      if (auto* t = go->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every behaviour of this object that has one; others ignore it.
  void SendMessage(const std::string& method, const Value& arg = {});
  // The same, on this object and all its descendants.
  void BroadcastMessage(const std::string& method, const Value& arg = {});

  bool CompareTag(const std::string& t) const { return tag == t; }
  // "Parent/Child/Grandchild" from the top of the hierarchy.
  std::string Path() const;

  // Searches among active world objects.
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  // Destroying happens at the end of the frame (or after `delay` seconds of game time).
  static void Destroy(GameObject* obj, float delay = 0.0f);
  static void DontDestroyOnLoad(GameObject* obj);
  bool keptAcrossLoads() const;

  // Called by Transform when this object's parent changes.
  void OnHierarchyChanged();

  // Unique among every object the engine ever made, so an address reused by a later object is
  // never mistaken for the earlier one.
  unsigned long serial() const { return serial_; }

 private:
  friend class Engine;
  GameObject(Engine* engine, std::string name, ObjectHome home);

  void AttachComponent(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Engine* engine_;
  ObjectHome home_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool keepAcrossLoads_ = false;
  // Whether this object currently counts as active in the world, so that changes of the
  // parent's state are noticed exactly once.
  bool liveActive_ = false;
  unsigned long serial_ = 0;
};

GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation);
GameObject* Instantiate(const GameObject* original, Transform* parent);

template <class T>
T* Instantiate(const T* component, const glm::vec3& position, const glm::quat& rotation) {
  GameObject* copy = Instantiate(component->gameObject(), position, rotation);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

inline Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

}  // namespace engine
