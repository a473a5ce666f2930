/*
 * Turns a list of objects, floats or ints into one bracketed line of text; the ListText overloads
 * share Join and differ only in how they print an element.
 */
#include "game/shared/ReflectHelpers.h"

#include <fmt/format.h>

namespace game {

namespace {
template <class T, class F>
std::string Join(const std::vector<T>& items, F&& text) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    // The separator precedes all but the first element, so {1, 2} gives "[1, 2]" and an empty list
    // "[]".
    if (i) out += ", ";
    out += text(items[i]);
  }
  return out + "]";
}
}  // namespace

std::string ListText(const std::vector<engine::GameObject*>& objects) {
  // A null entry keeps its place in the list as "null".
  return Join(objects, [](engine::GameObject* o) { return o ? o->Path() : std::string("null"); });
}

std::string ListText(const std::vector<float>& values) {
  return Join(values, [](float v) { return fmt::format("{}", v); });
}

std::string ListText(const std::vector<int>& values) {
  return Join(values, [](int v) { return std::to_string(v); });
}

}  // namespace game
