#pragma once
// How a surface looks: a colour, an optional texture and named float/colour properties
// (the sky reads "_SkyTint", "_GroundColor" and "_Exposure").
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

struct Material {
  std::string name;
  Color color{1.0f};
  TexturePtr mainTexture;
  bool unlit = false;        // ignores the light and ambient: full colour
  bool transparent = false;  // alpha-blended, drawn after opaque surfaces
  bool fog = true;           // takes part in scene fog (sky-like surfaces may opt out)

  void SetFloat(const std::string& key, float v) { floats_[key] = v; }
  float GetFloat(const std::string& key, float fallback = 0.0f) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
  }
  bool HasFloat(const std::string& key) const { return floats_.count(key) != 0; }
  void SetColor(const std::string& key, const Color& c) { colors_[key] = c; }
  Color GetColor(const std::string& key, const Color& fallback = Color(1.0f)) const {
    auto it = colors_.find(key);
    return it == colors_.end() ? fallback : it->second;
  }
  bool HasColor(const std::string& key) const { return colors_.count(key) != 0; }

  static std::shared_ptr<Material> Create(const std::string& name,
                                          const Color& color = Color(1.0f)) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    return m;
  }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
