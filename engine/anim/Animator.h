#pragma once
// Plays one named state (a clip) at a time on its object's hierarchy. Panels and HUD groups are
// shown and hidden by enabling their animator and playing a state by name.
//
// - Play(state) restarts that state from time 0, also when it is already playing.
// - Enabling a disabled animator restarts the default state, as does its object becoming
//   active, unless a state was played explicitly meanwhile (so "switch on, then play" works).
// - A disabled animator, or one on an inactive object, neither advances nor writes.
// - Events fire exactly once each time the playhead passes their time, also when a long frame
//   jumps over them; for a looping clip once per loop.
// - A non-looping clip that reached its end writes its last pose once and then leaves the
//   properties to the game.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  Animator(const Animator& o);

  std::map<std::string, AnimationClipPtr> states;
  std::string defaultState;
  float speed = 1.0f;
  // Normal follows Time::deltaTime (holds while timeScale is 0); UnscaledTime keeps playing.
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  void AddState(const std::string& name, AnimationClipPtr clip);
  bool HasState(const std::string& name) const { return states.count(name) > 0; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Unknown states log a warning and leave the current state playing.
  void Play(const std::string& state);

  const std::string& currentState() const { return state_; }
  const AnimationClip* currentClip() const;
  // Seconds into the current pass of the state.
  float stateTime() const { return time_; }
  // Passes completed plus the fraction of the current one; stays at 1 once a one-shot ends.
  float normalizedTime() const;
  // The current state is a non-looping clip that has reached its end.
  bool isDone() const { return done_; }

  // Enabled and on an active object of the world.
  bool isActiveAndEnabled() const;

  // Driven by AnimatorSystem: advances by dt (already chosen by updateMode), writes the pose,
  // fires passed events.
  void Advance(float dt);
  // Seen by AnimatorSystem each frame, to restart the default state when it becomes live.
  void NoticeLive(bool live);

  void OnAttached() override;
  void OnDetached() override;

 private:
  void Restart(const std::string& state);
  void ApplyPose(const AnimationClip& clip, float t);
  // Fires events with time in (from, to], or [from, to] with `includeFrom` (the first update of
  // a pass). Returns false when an event changed the state or stopped the animator.
  bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
  void WarnOnce(const std::string& key, const std::string& message);

  bool enabled_ = true;
  std::string state_;
  float time_ = 0.0f;
  int loops_ = 0;
  bool done_ = false;
  bool finishedWritten_ = false;
  bool started_ = false;  // events at time 0 of this pass have not fired yet when false
  bool live_ = false;     // live at the last frame the system looked
  bool explicitSinceLive_ = false;
  uint64_t generation_ = 0;  // bumped by every restart, so events notice a Play from a callback
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
