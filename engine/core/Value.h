#pragma once
// A small tagged value passed by name-based messages, UI listeners, the scenario runner's `call`
// and field dumps. Kept to the handful of types the game actually sends.
#include <glm/glm.hpp>
#include <string>
#include <variant>

namespace engine {

class GameObject;

using Value =
    std::variant<std::monostate, bool, int, float, std::string, glm::vec3, glm::vec4, GameObject*>;

std::string ValueToText(const Value& v);

}  // namespace engine
