// The garage's back key, exit dialog, rate-us faces and settings panel on the real garage scene:
// the back key lands where each screen says, the 0.2 s gate after a back step, the switches and
// the control scheme as they are stored, the faces with their marker, labels and store page, and
// the quit through the thanks screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "tests/content/SceneTest.h"

namespace {

using game::ShowCaseHandler;
namespace keys = game::ProfileKeys;

constexpr const char* kFaces = "Canvas/ExitPanel/Window/Faces/";
constexpr const char* kClickSound = "audio: play Click on SoundManager/BtnClick";

class RecordingOpener : public platform::UrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::pair<double, std::string>>* opened) : opened_(opened) {}
  bool OpenURL(const std::string& url) override {
    opened_->emplace_back(engine::Time::time, url);
    return true;
  }

 private:
  std::vector<std::pair<double, std::string>>* opened_;
};

class GarageExitTest : public contenttest::SceneTest {
 protected:
  void SetUp() override {
    platform::Settings settings;
    settings.storePageUrl = "https://store.example/apps/details?id=lanesplit";
    platform::Settings::SetCurrent(settings);
    SceneTest::SetUp();
    platform::ServiceHub::Get().Install(std::make_unique<RecordingOpener>(&opened));
  }
  void OnLog(engine::Log::Level level, std::string_view line) override {
    SceneTest::OnLog(level, line);
    if (line == kClickSound) ++clicks;
    if (line.find("no store page is configured") != std::string_view::npos) ++unconfigured;
  }
  // Loads the garage and lets its opening animations settle.
  void OpenGarage() {
    Run("load 1\nseconds 1");
    ASSERT_NE(ShowCaseHandler::instance, nullptr);
  }
  ShowCaseHandler& H() { return *ShowCaseHandler::instance; }
  std::string Where() { return H().BackBtnEvent + " / " + H().BackButtonEventName(); }
  static float LabelY(engine::GameObject* label) {
    return label->GetComponent<engine::RectTransform>()->anchoredPosition.y;
  }
  static engine::Color LabelColour(engine::GameObject* label) {
    return label->GetComponent<engine::Text>()->color;
  }
  float MarkerX() {
    return H().SelectedEmoji->gameObject()->GetComponent<engine::RectTransform>()->position().x;
  }
  float FaceX(int k) {
    return engine::GameObject::Find(kFaces + std::to_string(k))
        ->GetComponent<engine::RectTransform>()
        ->position()
        .x;
  }

  std::vector<std::pair<double, std::string>> opened;
  int clicks = 0;
  int unconfigured = 0;  // lines saying no store page is configured
};

TEST_F(GarageExitTest, TheBackKeyWalksEveryScreenOfTheGarage) {
  OpenGarage();
  struct Step {
    const char* action;  // scenario lines run before the check
    const char* where;   // BackBtnEvent / the back key's action afterwards
  };
  // Each step waits out the 0.2 s gate before the next button.
  const Step steps[] = {
      {"", " / ExitScreenEnable"},
      // The exit dialog: back opens it, back closes it, back opens it again.
      {"back", "ExitScreenOpen / ClickOnRateUsDisable"},
      {"back", " / ExitScreenEnable"},
      {"back", "ExitScreenOpen / ClickOnRateUsDisable"},
      {"call ShowCaseHandler ClickOnNo_Exit", " / ExitScreenEnable"},
      // Showroom and back.
      {"call ShowCaseHandler ClickOnShowRoom", "ShowRoomOpen / CliconBack"},
      {"back", " / ExitScreenEnable"},
      // A sub-panel of the showroom closes first, then the showroom.
      {"call ShowCaseHandler ClickOnShowRoom", "ShowRoomOpen / CliconBack"},
      {"call ShowCaseHandler ClickOnBikeUpgrade", "ShowRoomOpen / ClickOnBikeUpgrade"},
      {"back", "ShowRoomOpen / CliconBack"},
      // The way panel from the showroom, the environment panel, and back down again.
      {"call ShowCaseHandler ClickOnStart 1", "WaySelection / CliconBack"},
      {"call ShowCaseHandler ClickOnWaySelectionNExtBtn", "CitySelection / CliconBack"},
      {"back", "WaySelection / CliconBack"},
      {"back", "ShowRoomOpen / CliconBack"},
      {"back", " / ExitScreenEnable"},
      // The way panel from the start screen returns there; the environment panel returns to the
      // way panel as if from the showroom.
      {"call ShowCaseHandler ClickOnStart 0", "WaySelectionFromStart / CliconBack"},
      {"back", " / ExitScreenEnable"},
      {"call ShowCaseHandler ClickOnStart 0", "WaySelectionFromStart / CliconBack"},
      {"call ShowCaseHandler ClickOnWaySelectionNExtBtn", "CitySelection / CliconBack"},
      {"back", "WaySelection / CliconBack"},
      {"back", "ShowRoomOpen / CliconBack"},
      {"back", " / ExitScreenEnable"},
      // Settings: back closes them, the next back opens the exit dialog.
      {"call ShowCaseHandler ClickOnSettingsBtn", " / CloseSettingPanel"},
      {"back", " / ExitScreenEnable"},
      {"back", "ExitScreenOpen / ClickOnRateUsDisable"},
      // The back step itself, from the dialog and from the start screen.
      {"call ShowCaseHandler CliconBack", " / ExitScreenEnable"},
      {"call ShowCaseHandler CliconBack", "ExitScreenOpen / ClickOnRateUsDisable"},
  };
  for (const Step& s : steps) {
    Run(std::string(s.action) + "\nframes 1\nseconds 0.5");
    EXPECT_EQ(Where(), s.where) << "after `" << s.action << "`";
  }
  EXPECT_FALSE(engine::Application::quitRequested);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GarageExitTest, TheExitDialogShowsAndHidesWithItsBackdropTouchable) {
  OpenGarage();
  engine::GameObject* window = engine::GameObject::Find("Canvas/ExitPanel/Window");
  EXPECT_EQ(window, nullptr) << "closed at first";
  EXPECT_FALSE(H().ExitPanelBack->interactable);
  Run("back\nseconds 0.5");
  window = engine::GameObject::Find("Canvas/ExitPanel/Window");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(H().ExitPanelBack->interactable);
  // A touch on the dim around the dialog closes it.
  Run("touch 0.05 0.5\nframes 1\nuntouch\nseconds 0.5");
  EXPECT_EQ(Where(), " / ExitScreenEnable");
  EXPECT_FALSE(H().ExitPanelBack->interactable);
  EXPECT_EQ(engine::GameObject::Find("Canvas/ExitPanel/Window"), nullptr);
}

TEST_F(GarageExitTest, ATapWithinTheGateAfterABackStepIsIgnoredALaterOneIsNot) {
  OpenGarage();
  const std::string garageButton = "Canvas/BottomPanel_StartScreen/MainButtons/ShowRoomBtn";
  Run("call ShowCaseHandler ClickOnShowRoom\nseconds 0.5\nback\nframes 1");
  EXPECT_EQ(Where(), " / ExitScreenEnable");
  EXPECT_FALSE(H().backBtn_flag);
  // 0.1 s after the step: the start screen's garage button does nothing.
  Run("frames 2\nclick " + garageButton);
  EXPECT_EQ(H().BackBtnEvent, "");
  // The back key itself is never gated: it still opens the exit dialog.
  Run("back\nframes 1");
  EXPECT_EQ(Where(), "ExitScreenOpen / ClickOnRateUsDisable");
  Run("back\nframes 1\nseconds 0.25");
  EXPECT_TRUE(H().backBtn_flag);
  Run("click " + garageButton);
  EXPECT_EQ(H().BackBtnEvent, "ShowRoomOpen");
}

TEST_F(GarageExitTest, SoundAndMusicSwitchesStoreTheirStateAndShowIt) {
  OpenGarage();
  auto* sound = game::SoundMAnager::instance;
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->ShowRoomBackGround->isPlaying()) << "music on in a fresh profile";
  Run("click Canvas/BottomPanel_StartScreen/MainButtons/SettingsBtn\nseconds 0.5");
  const std::string row = "Canvas/SettingPanel/Window/";
  auto picture = [](engine::Button* b) {
    return b->gameObject()->GetComponent<engine::Image>()->sprite;
  };
  EXPECT_EQ(picture(H().SoundOnOff_btn), H().BtnSprite.at(5));

  struct Case {
    const char* button;
    const char* key;
    int stored;
    bool clicked;
    size_t sprite;
  } cases[] = {
      {"SoundRow/SoundOnOff_btn", keys::Sound, 1, false, 6},  // off: silent
      {"SoundRow/SoundOnOff_btn", keys::Sound, 0, true, 5},   // on: the click is heard
      {"MusicRow/MusicOnOff_btn", keys::Music, 1, true, 6},
      {"MusicRow/MusicOnOff_btn", keys::Music, 0, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " -> " + std::to_string(c.stored));
    const int before = clicks;
    Run(std::string("click ") + row + c.button + "\nseconds 0.3");
    EXPECT_EQ(engine::Profile::GetInt(c.key, -1), c.stored);
    EXPECT_EQ(clicks > before, c.clicked);
    engine::Button* b = c.key == std::string(keys::Sound) ? H().SoundOnOff_btn : H().MusicOnOff_btn;
    EXPECT_EQ(picture(b), H().BtnSprite.at(c.sprite));
    if (c.key == std::string(keys::Music)) {
      EXPECT_EQ(sound->ShowRoomBackGround->isPlaying(), c.stored == 0);
    }
  }
}

TEST_F(GarageExitTest, EveryControlChoiceButTheFirstStoresButtons) {
  OpenGarage();
  Run("call ShowCaseHandler ClickOnSettingsBtn\nseconds 0.5");
  const std::string dropdown = "click Canvas/SettingPanel/Window/ControlRow/Controle_DropDown\n";
  for (int expected : {1, 1, 0}) {  // options 1, 2 and back round to 0
    Run(dropdown + "frames 1");
    EXPECT_EQ(engine::Profile::GetInt(keys::Controle, -1), expected);
    EXPECT_EQ(game::Constant::Controle, expected);
  }
  Run("back\nseconds 0.5");
  EXPECT_EQ(Where(), " / ExitScreenEnable");
}

TEST_F(GarageExitTest, TheStoredSchemeIsShownWithoutBeingStoredAgain) {
  game::Constant::Controle = 1;
  OpenGarage();
  EXPECT_EQ(H().Controle_DropDown->value(), 1);
  EXPECT_EQ(engine::Profile::GetInt(keys::Controle, -1), -1) << "opening the garage stores nothing";
  engine::Profile::SetInt(keys::Music, 1);
  Run("load 1\nseconds 1");
  EXPECT_EQ(H().MusicOnOff_btn->gameObject()->GetComponent<engine::Image>()->sprite,
            H().BtnSprite.at(6));
}

TEST_F(GarageExitTest, TheFirstPickOfAGoodFaceOpensTheStorePageAQuarterSecondLater) {
  OpenGarage();
  Run("back\nseconds 0.5");
  Run(std::string("click ") + kFaces + "4");
  const double picked = engine::Time::time;
  EXPECT_TRUE(H().SelectedEmoji->enabled);
  EXPECT_NEAR(MarkerX(), FaceX(4), 0.5f) << "the marker is put on the face, not slid there";
  EXPECT_EQ(H().SelectedEmoji->sprite, H().OriginalEmoji.at(4));
  EXPECT_TRUE(opened.empty());
  Run("seconds 0.5");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].second, "https://store.example/apps/details?id=lanesplit");
  EXPECT_NEAR(opened[0].first - picked, 0.254, 0.05);
  EXPECT_FLOAT_EQ(LabelY(H().EmojiText[4]), ShowCaseHandler::kEmojiTextChosenY);
  EXPECT_EQ(LabelColour(H().EmojiText[4]), ShowCaseHandler::kEmojiTextChosenColor);
}

// A build that configured no store page opens nothing for a good face, and says so.
TEST_F(GarageExitTest, WithNoStorePageConfiguredAGoodFaceOpensNothing) {
  platform::Settings settings = platform::Settings::Current();
  settings.storePageUrl = "";
  platform::Settings::SetCurrent(settings);
  OpenGarage();
  Run("back\nseconds 0.5");
  Run(std::string("click ") + kFaces + "4");
  Run("seconds 0.5");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(unconfigured, 1);
}

TEST_F(GarageExitTest, ALowFaceThanksAtOnceThenAGoodOneSlidesTheMarkerBeforeTheStorePage) {
  OpenGarage();
  Run("back\nseconds 0.5");
  Run(std::string("click ") + kFaces + "1");
  engine::GameObject* card =
      engine::GameObject::Find("Canvas/ExitPanel/Window/ThanksForReviewPanel/Card");
  ASSERT_NE(card, nullptr) << "the thanks shows at once";
  Run("seconds 0.5");
  EXPECT_FLOAT_EQ(LabelY(H().EmojiText[1]), ShowCaseHandler::kEmojiTextChosenY);

  Run(std::string("click ") + kFaces + "3");
  const double picked = engine::Time::time;
  const float start = MarkerX();
  EXPECT_GT(std::abs(FaceX(3) - start), 100.0f) << "still on face 1";
  // The marker slides at 1000 pixels a second; the page opens 0.254 s after it arrives.
  const double arrives = picked + (FaceX(3) - FaceX(1)) / 1000.0;
  Run("frames 2");
  EXPECT_GT(MarkerX(), start);
  EXPECT_LT(MarkerX(), FaceX(3));
  Run("seconds 1");
  EXPECT_NEAR(MarkerX(), FaceX(3), 0.01f);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NEAR(opened[0].first - arrives, 0.254, 0.08);
  // The old label went back up in grey, the new one dropped in white.
  EXPECT_FLOAT_EQ(LabelY(H().EmojiText[1]), ShowCaseHandler::kEmojiTextRestY);
  EXPECT_EQ(LabelColour(H().EmojiText[1]), ShowCaseHandler::kEmojiTextRestColor);
  EXPECT_FLOAT_EQ(LabelY(H().EmojiText[3]), ShowCaseHandler::kEmojiTextChosenY);
  EXPECT_EQ(LabelColour(H().EmojiText[3]), ShowCaseHandler::kEmojiTextChosenColor);
  Run("seconds 2.5");
  EXPECT_EQ(engine::GameObject::Find("Canvas/ExitPanel/Window/ThanksForReviewPanel/Card"), nullptr)
      << "the thanks went by itself";
}

TEST_F(GarageExitTest, QuickChangesOfMindLeaveNoLabelHangingAndOpenOnlyTheLastChoice) {
  OpenGarage();
  Run("back\nseconds 0.5");
  // Each pick lands before the previous label has finished moving.
  for (int k : {0, 2, 0, 2}) Run(std::string("click ") + kFaces + std::to_string(k));
  Run("seconds 2");
  EXPECT_FLOAT_EQ(LabelY(H().EmojiText[0]), ShowCaseHandler::kEmojiTextRestY);
  EXPECT_FLOAT_EQ(LabelY(H().EmojiText[2]), ShowCaseHandler::kEmojiTextChosenY);
  EXPECT_NEAR(MarkerX(), FaceX(2), 0.01f);
  Run(std::string("click ") + kFaces + "4\nframes 1\nclick " + kFaces + "3\nseconds 2");
  EXPECT_EQ(opened.size(), 1u) << "the marker went on to face 3 before reaching face 4";
  EXPECT_NEAR(MarkerX(), FaceX(3), 0.01f);
}

TEST_F(GarageExitTest, OpeningTheDialogAgainStartsTheRowAfresh) {
  OpenGarage();
  Run(std::string("back\nseconds 0.5\nclick ") + kFaces + "2\nseconds 1\nback\nseconds 0.5");
  Run("back\nframes 1");
  EXPECT_TRUE(H().SelectEmoji_flag);
  EXPECT_FALSE(H().SelectedEmoji->enabled);
  EXPECT_FLOAT_EQ(LabelY(H().EmojiText[2]), ShowCaseHandler::kEmojiTextRestY);
  EXPECT_EQ(LabelColour(H().EmojiText[2]), ShowCaseHandler::kEmojiTextRestColor);
}

TEST_F(GarageExitTest, YesSilencesAtOnceShowsTheThanksAndQuitsHalfASecondLater) {
  OpenGarage();
  ASSERT_TRUE(game::SoundMAnager::instance->ShowRoomBackGround->isPlaying());
  Run("back\nseconds 0.5\nclick Canvas/ExitPanel/Window/YesBtn");
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.0f);
  engine::GameObject* thanks = H().ExitThnaksPanel;
  EXPECT_TRUE(thanks->activeSelf());
  EXPECT_FALSE(engine::Application::quitRequested);
  const double shown = engine::Time::time;
  Run("seconds 2");
  EXPECT_TRUE(engine::Application::quitRequested);
  EXPECT_NEAR(engine::Time::time - shown, 0.5, 0.05) << "no frames run after the quit";
  EXPECT_NE(output.find("\"quit\":true"), std::string::npos) << output;
}

}  // namespace
