#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
SceneManager& Current() { return Engine::Current()->scenes(); }
// A background load spends a few frames preparing, so a loading read-out can be seen.
constexpr int kPreparationFrames = 4;
}  // namespace

// Per-scene engine state goes back to the engine's defaults before the next scene is built, so
// no scene inherits another's fog, sky or ambient light, or a finger still down from the press
// that loaded it.
void SceneManager::ResetSceneState() {
  RenderSettings::Reset();
  Input::ReleaseHeld();
}

void SceneManager::Register(int buildIndex, const std::string& name, std::function<void()> build) {
  Current().Add(SceneInfo{buildIndex, name, std::move(build)});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Current().Request(buildIndex, kPreparationFrames);
}

void SceneManager::LoadScene(int buildIndex) { Current().Request(buildIndex, 0); }

int SceneManager::ActiveSceneIndex() { return Current().activeIndex(); }

std::string SceneManager::ActiveSceneName() {
  const SceneInfo* s = Current().Get(Current().activeIndex());
  return s ? s->name : std::string();
}

int SceneManager::SceneCount() { return static_cast<int>(Current().scenes_.size()); }

bool SceneManager::IsLoading() { return Current().loading(); }

void SceneManager::Add(SceneInfo info) {
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [&](const SceneInfo& s) { return s.buildIndex == info.buildIndex; }),
                scenes_.end());
  scenes_.push_back(std::move(info));
}

const SceneInfo* SceneManager::Get(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::Request(int buildIndex, int preparationFrames) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Get(buildIndex)) {
    Log::Error("scene load: no scene has build index {}", buildIndex);
    return op;  // never completes, like a load of a scene missing from the build
  }
  if (pending_)
    Log::Warn("scene load: {} replaces the pending load of {}", buildIndex, pendingIndex_);
  pending_ = op;
  pendingIndex_ = buildIndex;
  framesTotal_ = std::max(1, preparationFrames);
  framesLeft_ = preparationFrames;
  return op;
}

bool SceneManager::AdvanceLoad() {
  if (!pending_) return false;
  if (framesLeft_ > 0) {
    --framesLeft_;
    pending_->progress =
        0.9f * static_cast<float>(framesTotal_ - framesLeft_) / static_cast<float>(framesTotal_);
    return false;
  }
  pending_->progress = 0.9f;
  return pending_->allowSceneActivation;
}

void SceneManager::SwitchNow() {
  auto op = pending_;
  const int index = pendingIndex_;
  pending_.reset();
  pendingIndex_ = -1;
  const SceneInfo* info = Get(index);
  Engine* engine = Engine::Current();
  engine->UnloadScene();
  ResetSceneState();
  // Between two scenes nothing is being played: a good moment to move what the last one committed
  // into the profile file proper.
  Profile::Checkpoint();
  activeIndex_ = index;
  Log::Info("scene: loading {} \"{}\"", index, info ? info->name : "?");
  engine->BeginBatch();
  if (info && info->build) info->build();
  engine->EndBatch();
  if (op) {
    op->progress = 1.0f;
    op->isDone = true;
  }
}

}  // namespace engine
