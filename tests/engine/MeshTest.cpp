#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <utility>

#include "engine/render/Mesh.h"

using engine::Mesh;

namespace {

// A deferred mesh building one triangle, counting how often its recipe runs.
engine::MeshPtr Triangle(int& builds) {
  return Mesh::CreateDeferred("tri", [&builds] {
    ++builds;
    Mesh m;
    m.name = "not taken";
    m.positions = {glm::vec3(0), glm::vec3(2, 0, 0), glm::vec3(0, 0, 3)};
    m.normals.assign(3, glm::vec3(0, 1, 0));
    m.colors.assign(3, engine::Color(1.0f));
    m.indices = {0, 1, 2};
    return m;
  });
}

}  // namespace

// Whatever looks at a deferred mesh first builds it, once; its name stays its own and its
// revision moves on, so a GPU copy made before (of nothing) is made again.
TEST(MeshTest, DeferredMeshIsBuiltOnceByWhicheverLooksFirst) {
  const std::pair<const char*, std::function<void(const Mesh&)>> looks[] = {
      {"bounds", [](const Mesh& m) { EXPECT_EQ(m.LocalBounds().max, glm::vec3(2, 0, 3)); }},
      {"triangles", [](const Mesh& m) { EXPECT_EQ(m.TriangleCount(), 1u); }},
      {"appended",
       [](const Mesh& m) {
         Mesh into;
         into.Append(m, glm::mat4(1.0f));
         EXPECT_EQ(into.positions.size(), 3u);
       }},
      {"built", [](const Mesh& m) { m.Build(); }},
  };
  for (const auto& [what, look] : looks) {
    SCOPED_TRACE(what);
    int builds = 0;
    const engine::MeshPtr mesh = Triangle(builds);
    EXPECT_FALSE(mesh->Built());
    EXPECT_TRUE(mesh->positions.empty());
    const uint64_t revision = mesh->revision;
    look(*mesh);
    look(*mesh);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(mesh->Built());
    EXPECT_EQ(mesh->name, "tri");
    EXPECT_EQ(mesh->indices.size(), 3u);
    EXPECT_NE(mesh->revision, revision);
  }
}

// Cleared before anything looked at it, a deferred mesh stays empty and never runs its recipe.
TEST(MeshTest, ClearedDeferredMeshStaysEmpty) {
  int builds = 0;
  const engine::MeshPtr mesh = Triangle(builds);
  mesh->Clear();
  EXPECT_EQ(mesh->TriangleCount(), 0u);
  EXPECT_TRUE(mesh->Built());
  EXPECT_EQ(builds, 0);
}
