#pragma once
// The screens the local services put over the game: the rewarded advert's full-screen overlay
// (title, countdown, progress bar and a close control) and a list screen for the leaderboards or
// the achievements. The UI itself is built by content code on a canvas that sorts above every game
// canvas and survives scene loads; this behaviour sits on that canvas with its parts wired in, and
// the local services drive it. While either screen is up the game below gets no input: the back
// key closes the screen instead (the service hub keeps it modal).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/services/ServiceOverlay.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace platform {

class ServiceScreens : public engine::Behaviour, public ServiceOverlay {
  LS_BEHAVIOUR(ServiceScreens)

 public:
  static void Reflect(engine::Reflector<ServiceScreens>& r);

  static inline ServiceScreens* instance = nullptr;

  // ---- Advert overlay (scene values) ----
  engine::GameObject* AdPanel = nullptr;
  engine::Text* AdTitleText = nullptr;
  engine::Text* AdCountdownText = nullptr;
  engine::Text* AdInfoText = nullptr;
  engine::Image* AdProgressFill = nullptr;  // a horizontally filled image
  engine::Button* AdCloseButton = nullptr;
  engine::Text* AdCloseText = nullptr;

  // ---- List screen (scene values) ----
  engine::GameObject* ListPanel = nullptr;
  engine::Text* ListTitleText = nullptr;
  engine::Text* ListSubtitleText = nullptr;
  std::vector<engine::Text*> ListRows;  // filled in order; rows beyond the list are emptied
  engine::Button* ListCloseButton = nullptr;

  // The first screens object survives scene loads and is the hub's overlay; a later one removes
  // itself.
  void Awake() override;
  void OnDestroy() override;

  // ---- Driven by the local services ----
  // Opens the overlay; `onClose` runs when the player closes it (button or back key).
  void ShowAdvert(const std::string& title, const std::string& info, std::function<void()> onClose);
  // Seconds left of `total`; at zero the overlay says the reward is earned.
  void UpdateAdvert(float secondsLeft, float total);
  void HideAdvert();
  bool AdvertOpen() const;

  void ShowList(const std::string& title, const std::string& subtitle,
                const std::vector<std::string>& rows, std::function<void()> onClose);
  void HideList();
  bool ListOpen() const;

  bool AnyOpen() const override { return AdvertOpen() || ListOpen(); }
  // The back key: closes the screen on top (the advert before the list).
  void Back() override;

  // ---- Buttons ----
  void ClickOnAdvertClose();
  void ClickOnListClose();

 private:
  std::function<void()> onAdvertClose_;
  std::function<void()> onListClose_;
};

}  // namespace platform
