/*
 * Plays keyframe clips on an object and the objects below it. Restart sets a state to its
 * beginning, and Advance moves the time, writes the pose and then fires the events passed on the
 * way. Event receivers may call back into the animator, so Restart raises generation_, and
 * FireEvents compares it after each event to see whether its clip is still the one playing.
 * NoticeLive starts the default state when the animator becomes live, unless a state was chosen
 * just before.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A long stall over a very short looping clip is skipped through, not replayed pass by pass.
constexpr int kMaxPassesPerFrame = 64;
}  // namespace

// Copies the setup but not the playback: state, time and earlier warnings stay behind. The clips
// themselves are shared with the original.
Animator::Animator(const Animator& o)
    : ComponentOf<Animator>(o),
      states(o.states),
      defaultState(o.defaultState),
      speed(o.speed),
      updateMode(o.updateMode),
      enabled_(o.enabled_) {}

void Animator::AddState(const std::string& name, AnimationClipPtr clip) {
  states[name] = std::move(clip);
  if (defaultState.empty()) defaultState = name;
}

void Animator::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    Restart(defaultState);
    // Keeps the next NoticeLive(true) from restarting the state that was just started.
    explicitSinceLive_ = true;
  }
}

void Animator::Play(const std::string& state) {
  if (!HasState(state)) {
    Log::Warn("Animator on {}: no state \"{}\"; keeps playing \"{}\"",
              gameObject() ? gameObject()->Path() : std::string("?"), state, state_);
    return;
  }
  Restart(state);
  explicitSinceLive_ = true;
}

const AnimationClip* Animator::currentClip() const {
  auto it = states.find(state_);
  return it == states.end() ? nullptr : it->second.get();
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = currentClip();
  const float len = clip ? clip->Duration() : 0.0f;
  if (done_ || len <= 0.0f) return done_ ? 1.0f : 0.0f;
  // Whole passes plus the fraction of the current one: two loops done and 0.5 s into a 2 s clip
  // give 2.25.
  return static_cast<float>(loops_) + time_ / len;
}

bool Animator::isActiveAndEnabled() const {
  const GameObject* go = gameObject();
  return enabled_ && go && !go->isTemplate() && go->activeInHierarchy();
}

void Animator::NoticeLive(bool live) {
  // Acts only on the change from not live to live. The flag is cleared on every live call, so an
  // old Play does not block the default state after a later deactivation.
  if (live && !live_ && !explicitSinceLive_) Restart(defaultState);
  if (live) explicitSinceLive_ = false;
  live_ = live;
}

void Animator::Restart(const std::string& state) {
  if (!state.empty() && !HasState(state))
    WarnOnce("state:" + state, "no state \"" + state + "\" to start");
  // An unknown name is still taken over; Advance then finds no clip and does nothing.
  state_ = state;
  time_ = 0.0f;
  loops_ = 0;
  done_ = false;
  finishedWritten_ = false;
  started_ = false;
  ++generation_;
}

void Animator::Advance(float dt) {
  auto it = states.find(state_);
  if (it == states.end() || !it->second) return;
  // Held here: an event may replace the state's clip.
  const AnimationClipPtr clip = it->second;
  const float len = clip->Duration();

  // Once the final pose is written, a finished clip leaves its properties alone, so other code can
  // change them.
  if (done_) {
    if (!finishedWritten_) ApplyPose(*clip, len);
    finishedWritten_ = true;
    return;
  }
  // A negative step becomes 0: time stands still and never runs backwards.
  const float step = std::max(0.0f, dt * speed);
  const bool fresh = !started_;
  started_ = true;

  // A clip of zero length comes here even when it loops, because the loop below would subtract 0
  // and make no progress.
  if (len <= 0.0f || !clip->loop) {
    const float from = time_;
    time_ = std::min(time_ + step, std::max(len, 0.0f));
    done_ = time_ >= len;
    finishedWritten_ = done_;
    ApplyPose(*clip, time_);
    FireEvents(*clip, from, time_, fresh);
    return;
  }

  // Looping: collect the passes first so the pose is written once, at the final time.
  struct Window {
    float from, to;
    bool includeFrom;
  };
  std::vector<Window> windows;
  float from = time_;
  float to = time_ + step;
  bool includeFrom = fresh;
  int passes = 0;
  // With length 1, time 0.75 and step 1.5, the windows are 0.75 to 1, 0 to 1 and 0 to 0.25; loops_
  // rises by 2 and time_ ends at 0.25.
  while (to >= len) {
    windows.push_back({from, len, includeFrom});
    to -= len;
    from = 0.0f;
    includeFrom = true;
    ++loops_;
    if (++passes >= kMaxPassesPerFrame) {
      // Keeps the position within the clip, but the skipped passes fire no events and are not
      // counted in loops_.
      to = std::fmod(to, len);
      break;
    }
  }
  windows.push_back({from, to, includeFrom});
  time_ = to;
  // Written before the events, so receivers see the new pose.
  ApplyPose(*clip, time_);
  for (const Window& w : windows)
    if (!FireEvents(*clip, w.from, w.to, w.includeFrom)) return;
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  const uint64_t generation = generation_;
  for (const AnimationEvent& e : clip.events) {
    // The start is normally left out because the previous window already fired its end. It counts
    // on a fresh start or a new pass, so events at time 0 are not lost.
    const bool after = includeFrom ? e.time >= from : e.time > from;
    if (!after || e.time > to) continue;
    gameObject()->SendMessage(e.method, e.arg);
    // The receiver may have played another state or switched the animator off.
    if (generation != generation_ || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::ApplyPose(const AnimationClip& clip, float t) {
  for (const AnimationTrack& track : clip.tracks) {
    GameObject* target = gameObject();
    if (!track.path.empty()) {
      Transform* found = transform()->Find(track.path);
      if (!found) {
        // Only this track is skipped; the rest of the pose still applies.
        WarnOnce("path:" + track.path,
                 "no object \"" + track.path + "\" in clip \"" + clip.name + "\"");
        continue;
      }
      target = found->gameObject();
    }
    const glm::vec4 v = track.Sample(t);
    switch (track.property) {
      case AnimProperty::Scale:
        target->transform()->localScale = glm::vec3(v);
        break;
      case AnimProperty::LocalPosition:
        if (auto* rt = target->GetComponent<RectTransform>())
          rt->SetLocalPosition(glm::vec3(v));
        else
          target->transform()->localPosition = glm::vec3(v);
        break;
      case AnimProperty::LocalRotation:
        target->transform()->SetLocalEulerAngles(glm::vec3(v));
        break;
      case AnimProperty::AnchoredPosition:
        if (auto* rt = target->GetComponent<RectTransform>())
          rt->anchoredPosition = glm::vec2(v);
        else
          WarnOnce("rect:" + track.path, "\"" + target->Path() + "\" has no RectTransform");
        break;
      case AnimProperty::Color:
      case AnimProperty::Alpha:
        if (auto* g = target->GetComponent<Graphic>()) {
          if (track.property == AnimProperty::Color)
            g->color = v;
          else
            g->color.a = v.x;
        } else {
          WarnOnce("graphic:" + track.path, "\"" + target->Path() + "\" has no graphic");
        }
        break;
      case AnimProperty::FillAmount:
        if (auto* img = target->GetComponent<Image>())
          img->SetFillAmount(v.x);
        else
          WarnOnce("image:" + track.path, "\"" + target->Path() + "\" has no image");
        break;
      case AnimProperty::Active:
        target->SetActive(v.x > 0.5f);
        break;
    }
  }
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
  // Keys begin with the kind of problem, so one path can warn once for each kind.
  if (!warned_.insert(key).second) return;
  Log::Warn("Animator on {}: {}", gameObject() ? gameObject()->Path() : std::string("?"), message);
}

void Animator::OnAttached() { Engine::Current()->System<AnimatorSystem>().Add(this); }

void Animator::OnDetached() {
  if (auto* sys = Engine::Current()->FindSystem<AnimatorSystem>()) sys->Remove(this);
}

}  // namespace engine
