/*
 * Turns values and lists into text for display, and parses text back into single fields.
 * ValueToText picks the form by the variant's held type, the ListText overloads share Join, and
 * the ParseFieldText overloads return false and leave the output untouched when the text does not
 * fit.
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

std::string ValueToText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return s; }
    // Separated by spaces, the form that ParseFieldText for a vec3 reads back.
    std::string operator()(const glm::vec3& p) const {
      return fmt::format("{} {} {}", p.x, p.y, p.z);
    }
    std::string operator()(const glm::vec4& c) const {
      return fmt::format("{} {} {} {}", c.x, c.y, c.z, c.w);
    }
    std::string operator()(GameObject* g) const { return g ? g->Path() : "null"; }
  };
  return std::visit(Visitor{}, v);
}

namespace {
template <class T, class F>
std::string Join(const std::vector<T>& items, F&& text) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += text(items[i]);
  }
  return out + "]";
}
}  // namespace

std::string ListText(const std::vector<GameObject*>& objects) {
  return Join(objects, [](GameObject* o) { return o ? o->Path() : std::string("null"); });
}

std::string ListText(const std::vector<float>& values) {
  return Join(values, [](float v) { return fmt::format("{}", v); });
}

std::string ListText(const std::vector<int>& values) {
  return Join(values, [](int v) { return std::to_string(v); });
}

bool ParseFieldText(const std::string& text, bool& out) {
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}

bool ParseFieldText(const std::string& text, int& out) {
  // strtol on empty text stops at the terminator and would pass the checks below as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must be used up: "12abc" stops at 'a' and fails. The range test is needed where
  // long is wider than int.
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseFieldText(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  // errno catches values that do not fit a float, such as "1e999".
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

bool ParseFieldText(const std::string& text, std::string& out) {
  out = text;
  return true;
}

bool ParseFieldText(const std::string& text, glm::vec3& out) {
  std::istringstream in(text);
  glm::vec3 v;
  if (!(in >> v.x >> v.y >> v.z)) return false;
  // Text left after the third number makes the whole field fail, so "1 2 3 4" is refused.
  std::string rest;
  if (in >> rest) return false;
  out = v;
  return true;
}

}  // namespace engine
