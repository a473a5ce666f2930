#pragma once
// Reading designer data files: values are taken from a JSON object one key at a time over
// built-in defaults, and every value that is there but unusable is logged by its path and left
// at its default. A key that is absent keeps its default silently: a file only needs to list
// what the designer changed.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "content/data/RideData.h"
#include "engine/core/Log.h"

namespace content {

using nlohmann::json;

class Reader {
 public:
  // `what` names the data in log lines ("ride data"), `origin` the file it came from.
  Reader(const json& node, std::string path, const std::string& origin, const char* what)
      : node_(node), path_(std::move(path)), origin_(origin), what_(what) {}

  const json* Child(const char* key) const {
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(key);
    return it == node_.end() ? nullptr : &*it;
  }
  Reader Sub(const char* key) const {
    static const json kEmpty = json::object();
    const json* c = Child(key);
    if (c && !c->is_object()) Bad(key, "an object");
    return Reader(c && c->is_object() ? *c : kEmpty, Join(key), origin_, what_);
  }
  // Element `index` of the array under `key`, named "key[index]" in warnings.
  Reader At(const char* key, const json& element, size_t index) const {
    return Reader(element, Join(key) + "[" + std::to_string(index) + "]", origin_, what_);
  }

  void Get(const char* key, float& out) const {
    if (const json* c = Child(key)) {
      if (c->is_number())
        out = c->get<float>();
      else
        Bad(key, "a number");
    }
  }
  void Get(const char* key, int& out) const {
    if (const json* c = Child(key)) {
      if (c->is_number_integer())
        out = c->get<int>();
      else
        Bad(key, "a whole number");
    }
  }
  void Get(const char* key, bool& out) const {
    if (const json* c = Child(key)) {
      if (c->is_boolean())
        out = c->get<bool>();
      else
        Bad(key, "true or false");
    }
  }
  void Get(const char* key, std::string& out) const {
    if (const json* c = Child(key)) {
      if (c->is_string())
        out = c->get<std::string>();
      else
        Bad(key, "a string");
    }
  }
  void Get(const char* key, glm::vec3& out) const {
    if (const json* c = Child(key)) {
      if (!Numbers(*c, 3, 3)) return Bad(key, "an array of 3 numbers");
      out = glm::vec3((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>());
    }
  }
  // Colours are [r, g, b] or [r, g, b, a], 0..1.
  void Get(const char* key, Color& out) const {
    if (const json* c = Child(key)) {
      if (!Numbers(*c, 3, 4)) return Bad(key, "an array of 3 or 4 numbers");
      out = Color((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                  c->size() == 4 ? (*c)[3].get<float>() : 1.0f);
    }
  }
  // A number that must lie within lo..hi. A slip such as an acceleration of 1e30 or a combo
  // multiplier of 20000000 would overflow what the ride and the banking compute from it, so a
  // value outside is named with the file and the built-in value kept.
  template <class T>
  void GetInRange(const char* key, T& out, T lo, T hi) const {
    const json* c = Child(key);
    if (!c) return;
    if (std::is_integral_v<T> ? !c->is_number_integer() : !c->is_number())
      return Bad(key, std::is_integral_v<T> ? "a whole number" : "a number");
    const double value = c->get<double>();
    if (value >= static_cast<double>(lo) && value <= static_cast<double>(hi)) {
      out = static_cast<T>(value);
      return;
    }
    engine::Log::Warn("{} ({}): '{}' is {}, outside {} to {}; keeping the built-in {}", what_,
                      origin_, Join(key), value, lo, hi, out);
  }
  template <class T>
  void GetList(const char* key, std::vector<T>& out) const {
    if (const json* c = Child(key)) {
      if (!Numbers(*c, 1, 1000)) return Bad(key, "a non-empty array of numbers");
      std::vector<T> values;
      for (const auto& v : *c) {
        if constexpr (std::is_integral_v<T>) {
          if (!v.is_number_integer()) return Bad(key, "an array of whole numbers");
        }
        values.push_back(v.get<T>());
      }
      out = std::move(values);
    }
  }
  void Get(const char* key, VolumeSpec& out) const {
    if (!Child(key)) return;
    Reader r = Sub(key);
    r.Get("center", out.center);
    r.Get("size", out.size);
  }
  void Get(const char* key, engine::FogMode& out) const {
    std::string name;
    Get(key, name);
    if (name.empty()) return;
    if (name == "Linear")
      out = engine::FogMode::Linear;
    else if (name == "Exponential")
      out = engine::FogMode::Exponential;
    else if (name == "ExponentialSquared")
      out = engine::FogMode::ExponentialSquared;
    else
      Bad(key, "\"Linear\", \"Exponential\" or \"ExponentialSquared\"");
  }

  const json& node() const { return node_; }
  std::string Join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  void Bad(const char* key, const char* expected) const {
    engine::Log::Warn("{} ({}): '{}' should be {}; keeping the default", what_, origin_, Join(key),
                      expected);
  }
  void Warn(const std::string& what) const {
    engine::Log::Warn("{} ({}): {}; using the built-in values", what_, origin_, what);
  }

 private:
  static bool Numbers(const json& v, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const auto& e : v)
      if (!e.is_number()) return false;
    return true;
  }

  const json& node_;
  std::string path_;
  const std::string& origin_;
  const char* what_;
};

// Reads an array of objects into `list`, element by element over the defaults at the same index;
// entries past the defaults start from a copy of the last default.
template <class T, class Fn>
void ReadArray(const Reader& r, const char* key, std::vector<T>& list, Fn&& readOne) {
  const json* c = r.Child(key);
  if (!c) return;
  if (!c->is_array() || c->empty()) return r.Bad(key, "a non-empty array of objects");
  std::vector<T> out;
  for (size_t i = 0; i < c->size(); ++i) {
    T item = i < list.size() ? list[i] : list.back();
    if (!(*c)[i].is_object()) {
      r.Bad(key, "an array of objects");
    } else {
      readOne(r.At(key, (*c)[i], i), item);
    }
    out.push_back(std::move(item));
  }
  list = std::move(out);
}

}  // namespace content
