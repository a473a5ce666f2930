#include "content/models/EffectModels.h"

#include <cmath>
#include <iterator>

#include "content/models/MeshBuilder.h"
#include "engine/core/ExactMath.h"

namespace content {

namespace {

using engine::Mesh;

constexpr float kTau = 6.28318531f;

// A fan around `centre` in the plane spanned by `u` and `v` (both half-sizes), its middle
// coloured `inner` and its rim `outer`; faces `normal`.
void AddSoftDisc(Mesh& m, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v,
                 const glm::vec3& normal, int sides, const Color& inner, const Color& outer) {
  const auto base = static_cast<uint32_t>(m.positions.size());
  m.positions.push_back(centre);
  m.normals.push_back(normal);
  m.colors.push_back(inner);
  m.uvs.push_back(glm::vec2(0.5f));
  for (int i = 0; i < sides; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
    m.positions.push_back(centre + u * engine::ExactMath::Cos(a) + v * engine::ExactMath::Sin(a));
    m.normals.push_back(normal);
    m.colors.push_back(outer);
    m.uvs.push_back(glm::vec2(0.5f + 0.5f * engine::ExactMath::Cos(a),
                              0.5f + 0.5f * engine::ExactMath::Sin(a)));
  }
  for (int i = 0; i < sides; ++i) {
    m.indices.push_back(base);
    m.indices.push_back(base + 1 + static_cast<uint32_t>(i));
    m.indices.push_back(base + 1 + static_cast<uint32_t>((i + 1) % sides));
  }
}

// A cone from `root` (radius r) to a point `length` behind it, with its colour fading to `tip`.
void AddTongue(Mesh& m, const glm::vec3& root, float r, float length, int sides, const Color& c,
               const Color& tip) {
  const auto base = static_cast<uint32_t>(m.positions.size());
  const glm::vec3 end = root - glm::vec3(0, 0, length);
  for (int i = 0; i < sides; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
    const glm::vec3 n(engine::ExactMath::Cos(a), engine::ExactMath::Sin(a), 0.0f);
    m.positions.push_back(root + n * r);
    m.normals.push_back(n);
    m.colors.push_back(c);
    m.uvs.push_back(glm::vec2(0.5f));
  }
  m.positions.push_back(end);
  m.normals.push_back(glm::vec3(0, 0, -1));
  m.colors.push_back(tip);
  m.uvs.push_back(glm::vec2(0.5f));
  const auto apex = base + static_cast<uint32_t>(sides);
  for (int i = 0; i < sides; ++i) {
    m.indices.push_back(base + static_cast<uint32_t>(i));
    m.indices.push_back(base + static_cast<uint32_t>((i + 1) % sides));
    m.indices.push_back(apex);
  }
}

}  // namespace

engine::Mesh BuildExhaustFlame(float length) {
  Mesh m;
  m.name = "exhaust_flame";
  AddTongue(m, glm::vec3(0), 0.085f, length, 8, Color(1.0f, 0.45f, 0.08f, 0.85f),
            Color(1.0f, 0.2f, 0.05f, 0.0f));
  AddTongue(m, glm::vec3(0, 0, -0.01f), 0.045f, length * 0.55f, 6, Color(1.0f, 0.95f, 0.7f, 1.0f),
            Color(0.5f, 0.8f, 1.0f, 0.2f));
  m.Touch();
  return m;
}

engine::Mesh BuildBlobShadow(float width, float length) {
  Mesh m;
  m.name = "blob_shadow";
  AddSoftDisc(m, glm::vec3(0), glm::vec3(width * 0.5f, 0, 0), glm::vec3(0, 0, length * 0.5f),
              glm::vec3(0, 1, 0), 14, Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0.0f));
  m.Touch();
  return m;
}

engine::Mesh BuildHeadlightGlow(float spread, float radius) {
  Mesh m;
  m.name = "headlight_glow";
  // A wide faint halo, a brighter glow and a white core, each a little in front of the last, so
  // the lamps read as lit from a distance even in daylight.
  struct Layer {
    float size;
    Color inner, outer;
  };
  const Layer layers[] = {{1.0f, Color(1.0f, 0.96f, 0.8f, 0.7f), Color(1.0f, 0.9f, 0.6f, 0.0f)},
                          {0.6f, Color(1.0f, 1.0f, 0.94f, 1.0f), Color(1.0f, 0.96f, 0.78f, 0.45f)},
                          {0.32f, Color(1, 1, 1, 1), Color(1, 1, 1, 0.95f)}};
  for (float side : {-1.0f, 1.0f}) {
    for (size_t i = 0; i < std::size(layers); ++i) {
      const Layer& l = layers[i];
      const glm::vec3 at(side * spread, 0, 0.006f * static_cast<float>(i));
      AddSoftDisc(m, at, glm::vec3(radius * l.size, 0, 0), glm::vec3(0, radius * l.size, 0),
                  glm::vec3(0, 0, 1), i == 0 ? 12 : 8, l.inner, l.outer);
    }
  }
  m.Touch();
  return m;
}

engine::Mesh BuildTailLightGlow(float radius) {
  Mesh m;
  m.name = "tail_light_glow";
  // Facing back along -z. A deep red rim round a red glow round a hot, nearly white core: the core
  // stands out from a dark road and the rim from a bright, fogged one.
  struct Layer {
    float size;
    Color inner, outer;
  };
  const Layer layers[] = {
      {1.0f, Color(0.3f, 0.0f, 0.01f, 1.0f), Color(0.25f, 0.0f, 0.0f, 0.75f)},
      {0.72f, Color(0.95f, 0.06f, 0.05f, 1.0f), Color(0.75f, 0.02f, 0.02f, 1.0f)},
      {0.42f, Color(1.0f, 0.86f, 0.8f, 1.0f), Color(1.0f, 0.62f, 0.55f, 1.0f)}};
  for (size_t i = 0; i < std::size(layers); ++i) {
    const Layer& l = layers[i];
    AddSoftDisc(m, glm::vec3(0, 0, -0.004f * static_cast<float>(i)),
                glm::vec3(radius * l.size, 0, 0), glm::vec3(0, radius * l.size, 0),
                glm::vec3(0, 0, -1), 10, l.inner, l.outer);
  }
  m.Touch();
  return m;
}

}  // namespace content
