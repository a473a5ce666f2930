// ride_shots: screenshots of the ride's telling moments, to look at the game as a player would.
// Each moment rides the real ride scene in the window with the autopilot and writes a PNG the
// moment it comes: each environment at 100 and at top speed, a boost, a five-pass combo, the time
// gate ahead in time attack, oncoming cars in two-way, the crash, and the results during and after
// the tally, and the chase and rider's views; and a whole ride's story: the first close pass, the
// opposite-lane label sliding in, the crash's continue offer, the video, the ride going on, the
// second crash and the results counting up.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/test/ride_shots OUT_DIR [OPTIONS] [MOMENT ...]
//
// Options change every moment taken: --size WxH (the window), --view chase|rider, --mode N,
// --city N; --without-glow measures the tail lights without their glows. Without moments it takes
// them all; `ride_shots --list` names them.
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/profile/Profile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/ride/Autopilot.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/RideView.h"
#include "game/world/TimeIncresHandler.h"
#include "platform/localservices/LocalAdService.h"
#include "platform/sdl/SdlDriver.h"
#include "platform/services/Settings.h"

namespace {

using game::GameManager;
using State = GameManager::PlayerStates;

struct Moment {
  std::string name;
  int mode = 0, city = 0, bike = 0;
  float crashAfter = -1.0f;
  std::function<bool()> when;
  int view = game::RideView::Chase;
  int continues = 0;
  bool firstRide = false;  // the profile has never ridden: the control choice comes first
};

// What the command line asks of every moment; negative: the moment's own.
struct Overrides {
  int width = 1280, height = 720;
  int view = -1, mode = -1, city = -1;
};
bool withoutGlow = false;

GameManager* Gm() { return GameManager::instance; }
game::BikeHandler* Bike() { return game::BikeHandler::instance; }
bool Riding() { return Gm() && Gm()->presentstate == State::move && Bike(); }
float Speed() { return Bike() ? Bike()->BikeSpeed : 0.0f; }

// True once `test` has held for `seconds` of game time in a row.
std::function<bool()> HeldFor(std::function<bool()> test, float seconds) {
  auto since = std::make_shared<float>(-1.0f);
  return [test, seconds, since] {
    if (!test()) {
      *since = -1.0f;
      return false;
    }
    if (*since < 0.0f) *since = static_cast<float>(engine::Time::time);
    return static_cast<float>(engine::Time::time) - *since >= seconds;
  };
}

bool TextIs(const engine::Text* t, const std::string& s) { return t && t->text == s; }

// The animator plays `state`, between `from` and `to` seconds into it.
bool PlayingBetween(const engine::Animator* a, const char* state, float from, float to) {
  return a && a->enabled() && a->currentState() == state && a->stateTime() >= from &&
         a->stateTime() <= to;
}

bool AdvertHalfWatched() {
  const platform::LocalAdService* ads = app::LocalAds();
  return ads && ads->shownAd() && ads->secondsLeft() > 0.5f && ads->secondsLeft() < 3.0f;
}

int Crashes() { return game::Autopilot::instance ? game::Autopilot::instance->crashes : 0; }

// A whole ride's story with one continue: the moments a player meets, in order.
void AddStory(std::vector<Moment>& all) {
  auto story = [&](const std::string& name, int mode, std::function<bool()> when) {
    Moment m{name, mode, 0, 0, 9.0f, std::move(when)};
    m.continues = 1;
    all.push_back(m);
  };
  // The first close pass, its popup a fifth of a second into its rise; in time attack too.
  auto firstPass = HeldFor([] { return Riding() && Gm()->totalCombo == 1; }, 0.2f);
  story("first-pass", 0, firstPass);
  story("timeattack-first-pass", 2,
        HeldFor([] { return Riding() && Gm()->totalCombo == 1; }, 0.2f));
  story("combo2", 0, HeldFor([] { return Riding() && Gm()->Combo == 2; }, 0.25f));
  // Half way through its entry, where a slide shows the label cut at the screen's edge.
  story("opposite-slide-in", 1, [] {
    return Riding() &&
           PlayingBetween(Gm()->OppositeHighSpeedLable, "RightSideElementEnable", 0.12f, 0.3f);
  });
  story("opposite-on", 1, HeldFor([] { return Riding() && Gm()->OppositeHighSpeedFlag; }, 1.0f));
  story("continue-offer", 0,
        HeldFor(
            [] {
              return Gm() && Gm()->presentstate == State::gameOver && Crashes() == 1 &&
                     Gm()->ContinuePanle &&
                     Gm()->ContinuePanle->currentState() == "PanelEnableAnim";
            },
            1.0f));
  story("advert", 0, [] { return AdvertHalfWatched(); });
  story("continued-countdown", 0,
        HeldFor(
            [] {
              return Gm() && Crashes() == 1 && Gm()->presentstate != State::gameOver &&
                     !app::LocalAds()->shownAd();
            },
            0.8f));
  story("second-crash", 0,
        HeldFor([] { return Gm() && Gm()->presentstate == State::gameOver && Crashes() == 2; },
                0.6f));
  story("results-counting", 0, [] {
    GameManager* gm = Gm();
    return gm && Crashes() == 2 && gm->presentstate == State::gameOver &&
           gm->CloseOvertakeCoinText && !TextIs(gm->TotalDistanceCoinText, "0") &&
           !TextIs(gm->TotalDistanceCoinText, "+0") && TextIs(gm->TotalCoinText, "0");
  });
  story("results-counted", 0,
        HeldFor([] { return Crashes() == 2 && game::Autopilot::instance->RunOver(); }, 1.5f));
}

bool Shown(const char* path) {
  const engine::GameObject* obj = engine::GameObject::Find(path);
  return obj && obj->activeInHierarchy();
}

// What the HUD says to a player: the first ride's control card, the pause panel's keys, the pads
// naming their keys, the capped pass, the time gate's gain, the clock's last seconds, loading.
void AddHudMoments(std::vector<Moment>& all) {
  Moment card{"first-ride-card",
              0,
              0,
              0,
              -1.0f,
              HeldFor([] { return Shown("Canvas/ControllSelectionPanel"); }, 0.6f)};
  card.firstRide = true;
  all.push_back(card);
  all.push_back({"pause-panel", 0, 0, 0, -1.0f,
                 HeldFor(
                     [] {
                       if (Riding() && Speed() > 120.0f) Gm()->ClickOnPauseBtn();
                       return Shown("Canvas/PausePanel/Window");
                     },
                     0.8f)});
  all.push_back({"pads-keys", 0, 0, 0, -1.0f,
                 HeldFor(
                     [] {
                       engine::Input::lastDevice = engine::Input::Device::Keyboard;
                       return Riding() && Speed() > 100.0f;
                     },
                     0.5f)});
  all.push_back(
      {"combo-max", 0, 0, 0, -1.0f, HeldFor([] { return Riding() && Gm()->Combo >= 6; }, 0.25f)});
  all.push_back(
      {"gate-gain", 2, 0, 0, -1.0f,
       HeldFor([] { return Shown("Canvas/TimeForTimeAttacLable/Gain/GainText"); }, 0.2f)});
  all.push_back({"clock-low", 2, 0, 0, -1.0f, [] {
                   auto* gate = game::TimeIncresHandler::instance;
                   if (!Riding() || !gate) return false;
                   if (gate->TimeFOrTimeAttack > 9.0f) gate->TimeFOrTimeAttack = 8.6f;
                   return gate->TimeFOrTimeAttack < 8.0f &&
                          std::fmod(static_cast<float>(engine::Time::time), 1.0f) < 0.06f;
                 }});
  all.push_back({"loading", 0, 0, 0, 6.0f,
                 HeldFor(
                     [] {
                       auto* ap = game::Autopilot::instance;
                       if (ap && ap->RunOver() && !Shown("Canvas/LoadingScreen"))
                         Gm()->ClickOnHomeBtn();
                       return Shown("Canvas/LoadingScreen");
                     },
                     0.15f)});
}

// ---- Tail lights two seconds ahead at top speed ----------------------------------------------
// A car is put in the bike's lane ahead of it; once the bike would reach it in two seconds the
// shot is taken and where its lamps stand on screen is kept, to be measured in the picture.

struct LampShot {
  std::vector<glm::vec2> lamps;  // pixels, origin top-left
  float seconds = 0.0f;          // to reach the car, as the shot was taken
  float gap = 0.0f;
};
LampShot lampShot;

// The car put ahead of the bike, per moment (each moment rides a new engine).
struct Placing {
  bool done = false;
  engine::GameObject* car = nullptr;
};
Placing placing;

engine::GameObject* PlaceCarAhead() {
  if (!Bike()) return nullptr;
  for (engine::GameObject* car : engine::GameObject::FindGameObjectsWithTag("TrafficCar")) {
    const glm::vec3 b = Bike()->transform()->position();
    car->transform()->SetPosition(glm::vec3(b.x, 0.0f, b.z + 260.0f));
    return car;
  }
  return nullptr;
}

bool TailLightsTwoSecondsAhead() {
  if (!Riding() || Speed() < game::Constant::maxBikeSpeed - 1.0f) return false;
  if (!placing.done) {
    placing.done = true;
    placing.car = PlaceCarAhead();
    return false;
  }
  engine::GameObject* car = placing.car;
  if (withoutGlow)
    for (engine::GameObject* c : engine::GameObject::FindGameObjectsWithTag("TrafficCar"))
      if (engine::Transform* glows = c->transform()->Find("TailLights"))
        glows->gameObject()->SetActive(false);
  if (!car) return false;
  const glm::vec3 b = Bike()->transform()->position();
  // Keep it in the bike's lane so nothing is in between.
  glm::vec3 p = car->transform()->position();
  p.x = b.x;
  car->transform()->SetPosition(p);
  auto* body = car->GetComponent<engine::Rigidbody>();
  const float closing = Speed() * 0.5f - (body ? body->velocity.z : 0.0f);
  const float gap = p.z - b.z;
  const float seconds = closing > 0.0f ? gap / closing : 1e9f;
  if (seconds > 2.0f) return false;
  const engine::Camera* cam = engine::Camera::main();
  lampShot = {};
  lampShot.seconds = seconds;
  lampShot.gap = gap;
  const float w = static_cast<float>(engine::Screen::width),
              h = static_cast<float>(engine::Screen::height);
  const glm::mat4 vp = cam->ProjectionMatrix(w / h) * cam->ViewMatrix();
  for (auto* r : car->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (r->gameObject()->name != "Lamp") continue;
    const glm::vec4 c = vp * glm::vec4(r->transform()->position(), 1.0f);
    lampShot.lamps.push_back(
        glm::vec2((c.x / c.w + 1.0f) * 0.5f * w, (1.0f - c.y / c.w) * 0.5f * h));
  }
  return true;
}

float Luminance(const unsigned char* px) {
  auto lin = [](unsigned char v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(px[0]) + 0.7152f * lin(px[1]) + 0.0722f * lin(px[2]);
}

// Against the road just below the car: how many pixels around the lamps stand out 3:1, and the
// box they cover.
void MeasureLamps(const std::string& path, const std::string& name) {
  int w = 0, h = 0, n = 0;
  unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!img || lampShot.lamps.empty()) {
    std::cout << name << ": nothing to measure\n";
    if (img) stbi_image_free(img);
    return;
  }
  auto at = [&](int x, int y) { return img + (static_cast<size_t>(y) * w + x) * 3; };
  glm::vec2 mid(0.0f);
  for (const glm::vec2& l : lampShot.lamps) mid += l / static_cast<float>(lampShot.lamps.size());
  // The road: a strip a little below the lamps, wider than the car.
  std::vector<float> road;
  for (int y = static_cast<int>(mid.y) + 8; y < static_cast<int>(mid.y) + 14; ++y)
    for (int x = static_cast<int>(mid.x) - 30; x <= static_cast<int>(mid.x) + 30; ++x)
      if (x >= 0 && y >= 0 && x < w && y < h) road.push_back(Luminance(at(x, y)));
  std::sort(road.begin(), road.end());
  const float roadL = road.empty() ? 0.0f : road[road.size() / 2];
  int minX = w, maxX = -1, minY = h, maxY = -1, count = 0;
  float best = 0.0f;
  for (const glm::vec2& l : lampShot.lamps)
    for (int y = static_cast<int>(l.y) - 6; y <= static_cast<int>(l.y) + 6; ++y)
      for (int x = static_cast<int>(l.x) - 6; x <= static_cast<int>(l.x) + 6; ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        // Lamp-coloured: red, or the glow's hot pink-white core.
        const unsigned char* px = at(x, y);
        const bool red = px[0] >= px[1] + 30 && px[0] >= px[2] + 30;
        const bool hot = px[0] > 220 && px[1] > 150 && px[2] > 130 && px[0] > px[2];
        if (!red && !hot) continue;
        const float L = Luminance(px);
        const float ratio = std::max(L + 0.05f, roadL + 0.05f) / std::min(L + 0.05f, roadL + 0.05f);
        best = std::max(best, ratio);
        if (ratio < 3.0f) continue;
        ++count;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  stbi_image_free(img);
  const int bw = maxX >= minX ? maxX - minX + 1 : 0, bh = maxY >= minY ? maxY - minY + 1 : 0;
  std::printf(
      "%s: %.2f s ahead (%.0f units), road luminance %.3f, best ratio %.1f, %d px at 3:1 "
      "covering %dx%d -> %s\n",
      name.c_str(), lampShot.seconds, lampShot.gap, roadL, best, count, bw, bh,
      bw >= 3 && bh >= 2 ? "ok" : "SHORT");
}

void AddTailLightMoments(std::vector<Moment>& all) {
  const char* cities[] = {"highway", "city", "beach", "snow"};
  for (int c = 0; c < 4; ++c)
    all.push_back({std::string("taillights-") + cities[c], 0, c, 0, -1.0f,
                   [] { return TailLightsTwoSecondsAhead(); }});
}

std::vector<Moment> Moments() {
  std::vector<Moment> all;
  const char* cities[] = {"highway", "city", "beach", "snow"};
  for (int c = 0; c < 4; ++c) {
    all.push_back({std::string(cities[c]) + "-100", 0, c, 0, -1.0f,
                   [] { return Riding() && Speed() >= 100.0f && Speed() < 104.0f; }});
    all.push_back({std::string(cities[c]) + "-top", 0, c, 0, -1.0f,
                   HeldFor(
                       [] {
                         // At top speed, or coasting down to it after a boost.
                         return Riding() && !Gm()->flag_For_Boost &&
                                Speed() >= game::Constant::maxBikeSpeed - 0.5f;
                       },
                       0.5f)});
  }
  all.push_back({"boost", 0, 0, 5, -1.0f,
                 HeldFor(
                     [] {
                       return Riding() && Gm()->flag_For_Boost &&
                              Speed() > game::Constant::maxBikeSpeed + 15.0f;
                     },
                     0.3f)});
  all.push_back({"combo5", 0, 0, 0, -1.0f, [] { return Riding() && Gm()->Combo >= 5; }});
  all.push_back({"timeattack-gate", 2, 0, 0, -1.0f, [] {
                   auto* gate = game::TimeIncresHandler::instance;
                   if (!Riding() || !gate) return false;
                   const float ahead =
                       gate->transform()->position().z - Bike()->transform()->position().z;
                   return ahead > 25.0f && ahead < 45.0f;
                 }});
  all.push_back({"twoway-oncoming", 1, 1, 0, -1.0f, [] {
                   if (!Riding() || Speed() < 120.0f) return false;
                   int near = 0;
                   const glm::vec3 b = Bike()->transform()->position();
                   for (engine::GameObject* car :
                        engine::GameObject::FindGameObjectsWithTag("TrafficCar")) {
                     const glm::vec3 p = car->transform()->position();
                     if (p.x < 0.0f && p.z - b.z > 12.0f && p.z - b.z < 70.0f) ++near;
                   }
                   return near >= 2;
                 }});
  // An oncoming car close enough ahead for its lit headlights to show.
  for (int city : {1, 2}) {
    all.push_back(
        {std::string("twoway-headlights-") + (city == 1 ? "city" : "beach"), 1, city, 0, -1.0f, [] {
           if (!Riding() || Speed() < 100.0f) return false;
           const glm::vec3 b = Bike()->transform()->position();
           for (engine::GameObject* car :
                engine::GameObject::FindGameObjectsWithTag("TrafficCar")) {
             const glm::vec3 p = car->transform()->position();
             if (p.x < 0.0f && p.z - b.z > 14.0f && p.z - b.z < 24.0f) return true;
           }
           return false;
         }});
  }
  all.push_back({"crash", 0, 0, 0, 6.0f,
                 HeldFor([] { return Gm() && Gm()->presentstate == State::gameOver; }, 1.2f)});
  // The crash's first moments, before the continue offer covers them.
  for (float at : {0.1f, 0.35f, 0.7f}) {
    char name[32];
    std::snprintf(name, sizeof name, "crash-%03d", static_cast<int>(at * 1000.0f + 0.5f));
    all.push_back({name, 0, 0, 0, 6.0f,
                   HeldFor([] { return Gm() && Gm()->presentstate == State::gameOver; }, at)});
  }
  all.push_back({"results-tally", 0, 2, 0, 6.0f, [] {
                   GameManager* gm = Gm();
                   return gm && gm->presentstate == State::gameOver && gm->CloseOvertakeCoinText &&
                          !TextIs(gm->TotalDistanceCoinText, "0") &&
                          !TextIs(gm->TotalDistanceCoinText, "+0") &&
                          TextIs(gm->TotalCoinText, "0");
                 }});
  all.push_back(
      {"results-done", 0, 3, 0, 6.0f,
       HeldFor([] { return game::Autopilot::instance && game::Autopilot::instance->RunOver(); },
               1.5f)});
  for (int view : {game::RideView::Chase, game::RideView::FirstPerson}) {
    Moment m{view == game::RideView::Chase ? "view-chase" : "view-rider", 0, 2, 3, -1.0f,
             HeldFor([] { return Riding() && Speed() >= 150.0f; }, 0.6f)};
    m.view = view;
    all.push_back(m);
  }
  // Each bike in its own chase camera and from its rider's eyes, at the same moment of a ride.
  for (int bike = 0; bike < 6; ++bike) {
    for (int view : {game::RideView::Chase, game::RideView::FirstPerson}) {
      Moment m{
          "bike" + std::to_string(bike) + (view == game::RideView::Chase ? "-chase" : "-rider"),
          0,
          0,
          bike,
          -1.0f,
          HeldFor([] { return Riding() && Speed() >= 120.0f; }, 0.5f)};
      m.view = view;
      all.push_back(m);
    }
  }
  AddStory(all);
  AddHudMoments(all);
  AddTailLightMoments(all);
  return all;
}

int Shoot(Moment m, const Overrides& over, const std::filesystem::path& dir) {
  if (over.view >= 0) m.view = over.view;
  if (over.mode >= 0) m.mode = over.mode;
  if (over.city >= 0) m.city = over.city;
  placing = {};
  engine::Engine engine;
  app::StartServices(engine);
  content::RegisterScenes();
  engine::Input::Reset();
  engine::RenderSettings::Reset();
  game::Constant::ResetToInitialValues();
  engine::Time::timeScale = 1.0f;
  engine::Random::Seed(7);
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             m.firstRide ? "" : game::ProfileKeys::NotFirstTimeValue);
  engine::Profile::SetFloat(game::ProfileKeys::Nose, 5.0f);
  engine::Profile::SetInt(game::ProfileKeys::RideView, m.view);
  game::ApplyLaunchOverrides(m.mode, m.city, m.bike);
  content::HandOverBikeForDirectRide(m.bike);
  game::Autopilot::requested = {};
  game::Autopilot::requested.enabled = true;
  game::Autopilot::requested.crashAfter = m.crashAfter;
  game::Autopilot::requested.continues = m.continues;
  engine::SceneManager::LoadSceneAsync(2);

  platform::SdlOptions o;
  o.width = over.width;
  o.height = over.height;
  o.screenshotPath = (dir / (m.name + ".png")).string();
  o.screenshotWhen = m.when;
  o.maxFrames = 6000;
  const int rc = platform::RunSdl(engine, o);
  std::cout << m.name << ": " << (rc == 0 ? o.screenshotPath : "not reached") << std::endl;
  if (rc == 0 && m.name.rfind("taillights-", 0) == 0) MeasureLamps(o.screenshotPath, m.name);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Moment> all = Moments();
  if (argc >= 2 && std::string(argv[1]) == "--list") {
    for (const Moment& m : all) std::cout << m.name << "\n";
    return 0;
  }
  if (argc < 2) {
    std::cerr << "usage: ride_shots OUT_DIR [MOMENT ...] (ride_shots --list)\n";
    return 1;
  }
  const std::filesystem::path dir = argv[1];
  Overrides over;
  std::vector<std::string> wanted;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--size" && hasValue &&
        platform::ParseWindowSize(argv[i + 1], over.width, over.height)) {
      ++i;
    } else if (arg == "--view" && hasValue) {
      over.view =
          std::string(argv[++i]) == "rider" ? game::RideView::FirstPerson : game::RideView::Chase;
    } else if (arg == "--mode" && hasValue) {
      over.mode = std::atoi(argv[++i]);
    } else if (arg == "--without-glow") {
      withoutGlow = true;
    } else if (arg == "--city" && hasValue) {
      over.city = std::atoi(argv[++i]);
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "ride_shots: unknown option " << arg << "\n";
      return 1;
    } else {
      wanted.push_back(arg);
    }
  }
  std::filesystem::create_directories(dir);
  static std::string dataPath = (dir / "data").string();
  std::filesystem::remove_all(dataPath);
  std::filesystem::create_directories(dataPath);
  engine::Application::dataPath = &dataPath;
  engine::Log::Init((dir / "data" / "lanesplit.log").string(), engine::Log::Level::Warn);
  platform::Settings::SetCurrent(
      platform::Settings::Load(platform::Settings::DefaultPath(), false));
  engine::Profile::Open((dir / "data" / "profile.db").string());

  int failed = 0;
  for (const Moment& m : all) {
    const bool take =
        wanted.empty() || std::find(wanted.begin(), wanted.end(), m.name) != wanted.end();
    if (take && Shoot(m, over, dir) != 0) ++failed;
  }
  engine::Profile::Close();
  return failed == 0 ? 0 : 1;
}
