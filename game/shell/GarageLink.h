#pragma once
// The garage controls that the app-wide services reach into: the game-services panel's two show
// buttons and the sign-in button's label (touched by the sign-in completion) and the coin label
// (touched by a rewarded advert's coins). The garage controller points `current` at its controls
// while it lives and clears it when it goes; the services test it first, since their callbacks may
// arrive in any scene.
namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct GarageLink {
  engine::Button* ShowAchivementBtn = nullptr;
  engine::Button* ShowLeaderBoardBtn = nullptr;
  engine::Text* playGames_Sign_inOut_BTntext = nullptr;
  engine::Text* CoinText = nullptr;

  static inline GarageLink* current = nullptr;
};

}  // namespace game
