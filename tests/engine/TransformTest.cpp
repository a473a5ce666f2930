#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component separately.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST(TransformTest, EulerConventionsAndRoundTrip) {
  // Positive yaw turns forward (+z) to the right (+x); positive pitch tips it down.
  EXPECT_TRUE(Near(Transform::Euler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
  EXPECT_TRUE(Near(Transform::Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));
  const struct {
    glm::vec3 in;
  } cases[] = {{{10, 20, 30}},
               {{-90, -180, 0}},
               {{0, 270, 45}},
               {{350, 5, 359}},
               // Just below zero: adding 360 to these rounds to 360 exactly.
               {{-1e-6f, -1e-6f, -1e-6f}}};
  for (const auto& c : cases) {
    const glm::quat q = Transform::Euler(c.in);
    const glm::vec3 angles = Transform::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(angles[i], 0.0f) << "angles read back in [0, 360)";
      EXPECT_LT(angles[i], 360.0f);
    }
    const glm::quat back = Transform::Euler(angles);
    EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), back * glm::vec3(0, 0, 1)));
    EXPECT_TRUE(Near(q * glm::vec3(0, 1, 0), back * glm::vec3(0, 1, 0)));
  }
}

TEST(TransformTest, HierarchyKeepsWorldPoseAndFindsByPath) {
  Engine engine;
  GameObject* root = GameObject::Create("Canvas");
  GameObject* mid = GameObject::Create("BottomElement", root->transform());
  GameObject* leaf = GameObject::Create("Boost", mid->transform());
  root->transform()->localPosition = {10, 0, 0};
  root->transform()->SetLocalEulerAngles({0, 90, 0});
  leaf->transform()->localPosition = {0, 0, 1};
  // The root's yaw turns the local (0, 0, 1) into (1, 0, 0), and its position adds 10 on x.
  EXPECT_TRUE(Near(leaf->transform()->position(), {11, 0, 0}));
  // Transform::Find starts below the transform it is called on, while GameObject::Find takes the
  // root's name as well.
  EXPECT_EQ(root->transform()->Find("BottomElement/Boost"), leaf->transform());
  EXPECT_EQ(root->transform()->Find("BottomElement/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/BottomElement/Boost"), leaf);
  EXPECT_EQ(leaf->Path(), "Canvas/BottomElement/Boost");

  leaf->transform()->SetParent(nullptr, true);
  EXPECT_TRUE(Near(leaf->transform()->position(), {11, 0, 0}));
  mid->transform()->SetParent(leaf->transform());
  leaf->transform()->SetParent(mid->transform());  // would make a cycle: refused
  EXPECT_EQ(leaf->transform()->parent(), nullptr);
}

}  // namespace
