#pragma once
#include <memory>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;
class Component;

// While an object is deep-copied, maps every original object and component of the copied
// hierarchy to its copy, so components can re-point references that stay inside the copy.
class CloneMap {
 public:
  void Add(const GameObject* from, GameObject* to) { objects_[from] = to; }
  void Add(const Component* from, Component* to) { components_[from] = to; }
  GameObject* Map(GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
  }
  template <class T>
  T* Map(T* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  void Remap(T*& ref) const {
    ref = Map(ref);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

class Component {
 public:
  Component() = default;
  // Copies carry the designer's values but none of the engine's bookkeeping.
  Component(const Component&) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a deep copy: references into the copied hierarchy should follow the copy.
  virtual void RemapReferences(const CloneMap&) {}
  // Called when the component joins or leaves the running world (not for templates).
  virtual void OnAttached() {}
  virtual void OnDetached() {}
  virtual bool IsBehaviour() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
};

// Gives a component class its copy operation.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
