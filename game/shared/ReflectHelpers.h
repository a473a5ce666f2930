#pragma once
// Small helpers for the game's Reflect() tables: scene references and lists are shown in field
// dumps by the object they point at, since a Value holds objects but not components or lists.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

inline engine::GameObject* ObjectOf(engine::GameObject* obj) { return obj; }
inline engine::GameObject* ObjectOf(const engine::Component* c) {
  return c ? c->gameObject() : nullptr;
}

// "[a, b, c]" with each entry's object path ("null" for a missing one).
std::string ListText(const std::vector<engine::GameObject*>& objects);
std::string ListText(const std::vector<float>& values);
std::string ListText(const std::vector<int>& values);

template <class C>
std::string ListText(const std::vector<C*>& components) {
  std::vector<engine::GameObject*> objects;
  objects.reserve(components.size());
  for (const C* c : components) objects.push_back(ObjectOf(c));
  return ListText(objects);
}

}  // namespace game
