// Every panel of the ride played with synthetic key and gamepad events alone, through the
// window's own input mapping (no mouse, no scripted clicks): the focus shows, moves the way the
// keys say, Enter and A press, Escape, B and Back go back, and while riding the keys ride.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/profile/Profile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "platform/sdl/SdlInputMapper.h"

namespace {

using game::GameManager;
using State = GameManager::PlayerStates;

class PanelKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();  // a first ride: it asks for the controls
    engine::Random::Seed(3);
    game::Constant::ResetToInitialValues();
    content::HandOverBikeForDirectRide(game::Constant::bikeIndex);
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    content::RegisterScenes();
    engine::SceneManager::LoadSceneAsync(2);
    for (int i = 0; i < 300 && !GameManager::instance; ++i) Frame();
    ASSERT_NE(GameManager::instance, nullptr);
    Frames(2);
  }
  void TearDown() override {
    engine_.reset();
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
  }

  // One window frame: these events, then the game's frame.
  void Frame(const std::vector<SDL_Event>& events = {}) {
    input_.BeginFrame();
    for (const SDL_Event& e : events) input_.Handle(e);
    input_.EndFrame(1.0f / 30.0f);
    engine_->Frame(1.0f / 30.0f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static SDL_Event Key(SDL_Scancode key, bool down, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event Pad(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
  }
  // A tap: down in one frame, up in the next, then a few frames for the panels to react.
  void Tap(SDL_Scancode key, Uint16 mod = 0) {
    Frame({Key(key, true, mod)});
    Frame({Key(key, false, mod)});
    Frames(3);
  }
  void Press(SDL_GameControllerButton button) {
    Frame({Pad(button, true)});
    Frame({Pad(button, false)});
    Frames(3);
  }
  std::string Focus() const {
    const engine::Selectable* s = engine_->System<engine::EventSystem>().focus().Focused();
    return s ? s->gameObject()->name : "(none)";
  }
  // Until the ride is in `state` (at most `seconds`).
  bool RunUntil(State state, float seconds) {
    for (int i = 0;
         i < static_cast<int>(seconds * 30) && GameManager::instance->presentstate != state; ++i)
      Frame();
    return GameManager::instance->presentstate == state;
  }
  static bool Open(const engine::Animator* panel) {
    return panel && panel->gameObject()->activeInHierarchy() &&
           (panel->currentState() == "PopUpEnableAnim" ||
            panel->currentState() == "PanelEnableAnim");
  }

  std::unique_ptr<engine::Engine> engine_;
  platform::SdlInputMapper input_;
};

TEST_F(PanelKeysTest, EveryRidePanelByKeysAndGamepad) {
  GameManager& gm = *GameManager::instance;

  // The control choice: the first key shows the focus, the arrows move it, Enter chooses.
  ASSERT_TRUE(gm.ControllSelectionPanel->activeSelf());
  EXPECT_EQ(Focus(), "(none)") << "no focus shows before a key is used";
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Focus(), "TiltBtn");
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focus(), "ButtonBtn");
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focus(), "ButtonBtn") << "nothing further right: the focus stays";
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focus(), "TiltBtn");
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(gm.ControllSelectionPanel->activeSelf());
  EXPECT_EQ(game::Constant::Controle, 0);

  // Riding: no focus, and the keys ride (Up holds the throttle).
  ASSERT_TRUE(RunUntil(State::move, 5.0f));
  EXPECT_EQ(Focus(), "(none)");
  Frame({Key(SDL_SCANCODE_UP, true)});
  Frames(45);
  EXPECT_TRUE(gm.flag_For_AccelaratorDown);
  Frame({Key(SDL_SCANCODE_UP, false)});

  // Pause by Escape: the focus lands on the panel; Tab and the arrows walk it; B resumes.
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(gm.presentstate, State::pause);
  ASSERT_TRUE(Open(gm.PausePanel));
  EXPECT_EQ(Focus(), "ResumeBtn");
  Tap(SDL_SCANCODE_TAB);
  EXPECT_EQ(Focus(), "HomeBtn");
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focus(), "RetryBtn");
  Tap(SDL_SCANCODE_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Focus(), "HomeBtn");
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(Focus(), "ResumeBtn");
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Open(gm.PausePanel)) << "B is the back key on a panel";
  ASSERT_TRUE(RunUntil(State::move, 5.0f));

  // Pause by the gamepad's Back; the d-pad reaches Settings and A opens it; its own controls
  // take the focus; B closes it again.
  Press(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_TRUE(Open(gm.PausePanel));
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focus(), "SettingsBtn");
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Open(gm.SettingPanel));
  Frames(15);  // the panel pops up over the pause panel
  EXPECT_EQ(Focus(), "SoundOnOff_btn");
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focus(), "ControlBtn");
  Press(SDL_CONTROLLER_BUTTON_A);  // the drop-down steps to the buttons
  EXPECT_EQ(game::Constant::Controle, 1);
  Press(SDL_CONTROLLER_BUTTON_B);
  Frames(15);
  EXPECT_FALSE(Open(gm.SettingPanel));
  EXPECT_TRUE(Open(gm.PausePanel)) << "back from the settings is the pause panel";
  EXPECT_EQ(Focus(), "SettingsBtn") << "on the button that opened them";

  // Resume with Enter on Resume, ride into a car: the offer, then the results, all by keys.
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(Focus(), "ResumeBtn");
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(RunUntil(State::move, 5.0f));
  gm.GameOver(1);
  for (int i = 0; i < 90 && Focus() != "WatchVideoBtn"; ++i) Frame();
  ASSERT_EQ(Focus(), "WatchVideoBtn") << "the offer (a video is ready by now) takes the focus";
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Focus(), "NoThanksBtn");
  Tap(SDL_SCANCODE_KP_ENTER);
  for (int i = 0; i < 90 && Focus() != "RetryBtn"; ++i) Frame();
  EXPECT_EQ(Focus(), "RetryBtn") << "the results take the focus on another go";
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focus(), "HomeBtn");
}

}  // namespace
