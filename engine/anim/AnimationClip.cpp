/*
 * Samples keyframe tracks and builds clips. AddTrack and AddEvent keep keys and events in time
 * order, and sampling depends on it: Sample searches the keys by halving, and Duration takes a
 * track's last key as its end. Code that fills the lists directly must keep that order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

glm::vec4 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key after `time`; the one before it starts the segment.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // The early returns rule out both ends, so next is a real key and has one before it.
  auto prev = next - 1;
  if (property == AnimProperty::Active) return prev->value;
  const float span = next->time - prev->time;
  if (span <= 0.0f) return next->value;
  return glm::mix(prev->value, next->value, (time - prev->time) / span);
}

float AnimationClip::Duration() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const AnimationTrack& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  return end;
}

AnimationTrack& AnimationClip::AddTrack(const std::string& path, AnimProperty property,
                                        std::vector<Keyframe> keys) {
  // Stable, so keys with equal times stay in the given order; two of them make a sudden jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks.push_back(AnimationTrack{path, property, std::move(keys)});
  // The reference holds only until tracks grows again.
  return tracks.back();
}

AnimationClip& AnimationClip::AddEvent(float time, const std::string& method, Value arg) {
  AnimationEvent e{time, method, std::move(arg)};
  // After existing events of the same time, so events fire in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events.insert(at, std::move(e));
  return *this;
}

}  // namespace engine
