#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Progress of a scene load running in the background. `progress` climbs to 0.9 while the scene
// is prepared, then to 1 with `isDone` once it has replaced the previous one.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  std::function<void()> build;  // creates the scene's objects
};

class SceneManager {
 public:
  // Static helpers act on the current engine's scene manager.
  static void Register(int buildIndex, const std::string& name, std::function<void()> build);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Replaces the scene at the end of the current frame.
  static void LoadScene(int buildIndex);
  static int ActiveSceneIndex();
  static std::string ActiveSceneName();
  static int SceneCount();
  static bool IsLoading();

  // Engine side.
  void Add(SceneInfo info);
  const SceneInfo* Get(int buildIndex) const;
  std::shared_ptr<AsyncOperation> Request(int buildIndex, int preparationFrames);
  // Advances a pending load; called once a frame by the engine. Returns true when the
  // scene should be switched now.
  bool AdvanceLoad();
  void SwitchNow();
  // Puts per-scene engine state (fog, sky, ambient light, held input) back to its defaults.
  static void ResetSceneState();
  int activeIndex() const { return activeIndex_; }
  bool loading() const { return pending_ != nullptr; }

 private:
  std::vector<SceneInfo> scenes_;
  int activeIndex_ = -1;
  int pendingIndex_ = -1;
  int framesLeft_ = 0;
  int framesTotal_ = 1;
  std::shared_ptr<AsyncOperation> pending_;
};

}  // namespace engine
