#pragma once
// Small scene pieces shared by the window tests.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/profile/Profile.h"
#include "engine/render/Mesh.h"
#include "game/shared/ProfileKeys.h"
#include "platform/sdl/SdlDriver.h"

namespace sdltest {

// The game's services and scenes on `engine`, with a profile that has ridden before (so no
// question about the controls stands in the way).
inline void StartGame(engine::Engine& engine) {
  app::StartServices(engine);
  content::RegisterScenes();
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             game::ProfileKeys::NotFirstTimeValue);
}

// A flat-shaded axis-aligned box centred on the origin.
inline engine::MeshPtr MakeBox(const glm::vec3& size,
                               const engine::Color& color = engine::Color(1.0f)) {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "box";
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes spanning the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const auto base = static_cast<uint32_t>(m->positions.size());
    for (int k = 0; k < 4; ++k) {
      const float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = (k >= 2) ? 1.0f : -1.0f;
      m->positions.push_back((n + u * su + v * sv) * h);
      m->normals.push_back(n);
      m->colors.push_back(color);
      m->uvs.push_back(glm::vec2(su * 0.5f + 0.5f, sv * 0.5f + 0.5f));
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
  }
  m->Touch();
  return m;
}

// Chooses SDL's offscreen driver when there is no X display, so the tests run anywhere; under
// xvfb-run the real X11 path is taken. True when a window can be opened.
inline bool PrepareDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if ((!display || !*display) && (!driver || !*driver)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return platform::SdlDisplayAvailable();
}

// The window size of the screenshot tests: 1280x720, or LANESPLIT_SHOT_SIZE ("960x540") to look at
// the same screens in another window. Checks at fixed points hold only at the default size.
inline void UseShotSize(platform::SdlOptions& o) {
  o.width = 1280;
  o.height = 720;
  if (const char* size = std::getenv("LANESPLIT_SHOT_SIZE"))
    platform::ParseWindowSize(size, o.width, o.height);
}

// A fresh folder for one test program's screenshots, named for this process so two suites run at
// once never write over each other's pictures.
inline std::filesystem::path ShotFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("lanesplit-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace sdltest
