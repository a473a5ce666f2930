#pragma once
// Keyframed animation data as a scene builder writes it: tracks that drive one property of an
// object below the animator, and events that call a method at a moment of the clip.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

enum class AnimProperty {
  Scale,             // Transform::localScale (xyz)
  AnchoredPosition,  // RectTransform::anchoredPosition (xy)
  LocalPosition,     // Transform::localPosition (xyz); a UI element's RectTransform position
  LocalRotation,     // Transform::localRotation from Euler degrees (xyz), each angle blended
  Color,             // Graphic::color (rgba)
  Alpha,             // Graphic::color.a (x)
  FillAmount,        // Image fill amount (x)
  Active,            // GameObject::SetActive(x > 0.5); steps, never blends
};

struct Keyframe {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

struct AnimationTrack {
  // Relative to the animator's object ("" is the object itself), as Transform::Find takes it.
  std::string path;
  AnimProperty property = AnimProperty::Scale;
  std::vector<Keyframe> keys;  // kept sorted by time

  // Linear between keys, held flat before the first and after the last; Active steps to the
  // last key at or before `time`. A track without keys yields zero.
  glm::vec4 Sample(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string method;  // sent with SendMessage to the animator's object
  Value arg;
};

struct AnimationClip {
  std::string name;
  // Seconds; 0 means "up to the last key or event".
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // kept sorted by time

  float Duration() const;
  // Builder helpers; they keep keys and events in time order.
  AnimationTrack& AddTrack(const std::string& path, AnimProperty property,
                           std::vector<Keyframe> keys);
  AnimationClip& AddEvent(float time, const std::string& method, Value arg = {});
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
