#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Engine* engine, std::string n, ObjectHome home)
    : name(std::move(n)), engine_(engine), home_(home) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  const bool underTemplate = parent && parent->gameObject()->isTemplate();
  return Engine::Current()->CreateObject(name, parent,
                                         underTemplate ? ObjectHome::Template : ObjectHome::World);
}

GameObject* GameObject::CreateTemplate(const std::string& name) {
  return Engine::Current()->CreateObject(name, nullptr, ObjectHome::Template);
}

void GameObject::SetActive(bool active) {
  // Setting the same value again is silent, so the engine hears of real flips of this object's own
  // flag, already stored when it is told.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->OnActiveChanged(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  // The owner is set before the engine is told, so whatever it runs in response can already reach
  // this object.
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_->OnComponentAdded(this, raw);
}

void GameObject::OnHierarchyChanged() {
  // A new parent may be active where the old one was not, so the engine must look again; templates
  // stand outside the world and skip this.
  if (home_ == ObjectHome::World) engine_->OnActiveChanged(this);
}

void GameObject::SendMessage(const std::string& method, const Value& arg) {
  // Copy the list: a receiver may add components.
  std::vector<Behaviour*> receivers;
  for (auto& c : components_)
    if (c->IsBehaviour()) receivers.push_back(static_cast<Behaviour*>(c.get()));
  for (Behaviour* b : receivers) b->Invoke(method, arg);
}

void GameObject::BroadcastMessage(const std::string& method, const Value& arg) {
  SendMessage(method, arg);
  // Copied after this object's own receivers ran, so children they added are included, while
  // reparenting during the loop cannot disturb it.
  const auto children = transform_.children();
  for (Transform* c : children) c->gameObject()->BroadcastMessage(method, arg);
}

std::string GameObject::Path() const {
  std::string path = name;
  // Walks upward, prepending: C under B under A grows from "C" to "B/C" to "A/B/C".
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
  Engine* e = Engine::Current();
  // One slash switches to comparing full paths from the top: "B/C" does not match an object at
  // "A/B/C". With duplicates, the earliest created active one wins.
  const bool isPath = nameOrPath.find('/') != std::string::npos;
  for (const auto& obj : e->Objects()) {
    if (!obj->activeInHierarchy() || obj->destroyPending_) continue;
    if (isPath ? obj->Path() == nameOrPath : obj->name == nameOrPath) return obj.get();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
  for (const auto& obj : Engine::Current()->Objects())
    if (obj->tag == t && obj->activeInHierarchy() && !obj->destroyPending_) return obj.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
  std::vector<GameObject*> out;
  for (const auto& obj : Engine::Current()->Objects())
    if (obj->tag == t && obj->activeInHierarchy() && !obj->destroyPending_)
      out.push_back(obj.get());
  return out;
}

void GameObject::Destroy(GameObject* obj, float delay) {
  if (obj) Engine::Current()->Destroy(obj, delay);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) { Engine::Current()->KeepAcrossLoads(obj); }

bool GameObject::keptAcrossLoads() const {
  // The root's flag decides for the whole hierarchy; a child's own flag counts only while it has
  // no parent.
  return transform_.parent()
             ? const_cast<Transform&>(transform_).root()->gameObject()->keptAcrossLoads()
             : keepAcrossLoads_;
}

GameObject* Instantiate(const GameObject* original) {
  if (!original) {
    Log::Error("Instantiate: no original given");
    return nullptr;
  }
  return Engine::Current()->CloneObject(original, nullptr, ObjectHome::World, true);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation) {
  GameObject* copy = nullptr;
  Engine* e = Engine::Current();
  // The pose is set before the copy wakes, so Awake already sees where it stands.
  e->BeginBatch();
  copy = original ? e->CloneObject(original, nullptr, ObjectHome::World, true) : nullptr;
  if (copy) {
    copy->transform()->localPosition = position;
    copy->transform()->localRotation = rotation;
  } else {
    Log::Error("Instantiate: no original given");
  }
  // Reached for a null original too, because batches are counted and one left open would keep
  // later objects from waking.
  e->EndBatch();
  return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: no original given");
    return nullptr;
  }
  const bool underTemplate = parent && parent->gameObject()->isTemplate();
  return Engine::Current()->CloneObject(
      original, parent, underTemplate ? ObjectHome::Template : ObjectHome::World, true);
}

bool GameObject::InPictureOnly() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->gameObject()->pictureOnly) return true;
  return false;
}

}  // namespace engine
