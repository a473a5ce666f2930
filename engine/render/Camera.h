#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly };

// A perspective view from its object's transform, looking along the transform's forward (+z).
class Camera : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0.0f;  // cameras draw in increasing depth order
  bool enabled = true;
  // A small jolt of the view on top of the object's pose (camera space: units right, up,
  // forward; degrees of pitch, yaw, roll). Only the picture moves: behaviours that steer the
  // object read and write its transform undisturbed.
  glm::vec3 shakeOffset{0.0f};
  glm::vec3 shakeAngles{0.0f};

  // The first active camera on an object tagged "MainCamera", else the first active camera.
  static Camera* main();

  bool isActive() const;
  // Width over height of the screen (Screen::width/height).
  float aspect() const;

  // Pixels from the bottom-left of the screen in x/y; z is the distance in front of the camera
  // along its forward axis (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse for a screen point whose z is the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

  // Matrices for a GL-style pipeline (right-handed eye space looking down -z, clip z in -1..1).
  // The world's left-handed axes are mirrored in z on the way into eye space.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspectRatio) const;

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace engine
