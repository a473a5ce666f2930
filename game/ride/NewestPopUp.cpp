#include "game/ride/NewestPopUp.h"

#include "engine/core/GameObject.h"

namespace game {

void NewestPopUp::Awake() {
  // Hidden at once as well: destroying waits for the end of the frame, which is drawn first.
  if (newest && newest != this && !newest->gameObject()->isDestroyed()) {
    newest->gameObject()->SetActive(false);
    engine::GameObject::Destroy(newest->gameObject());
  }
  newest = this;
}

void NewestPopUp::OnDestroy() {
  if (newest == this) newest = nullptr;
}

}  // namespace game
