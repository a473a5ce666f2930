/*
 * Turns a one-finger drag into calls to a static list of subscribers. Update drops touches that
 * belong to the UI or arrive while the showroom is closed, then stores the pointer's movement and
 * sends it through OnMouseMoved.
 */
#include "game/garage/InputManager.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/garage/ShowCaseHandler.h"

namespace game {

using engine::Input;
using engine::TouchPhase;

std::vector<std::pair<int, InputManager::MouseMovedHandler>>& InputManager::MouseMoved() {
  static std::vector<std::pair<int, MouseMovedHandler>> handlers;
  return handlers;
}

int InputManager::SubscribeMouseMoved(MouseMovedHandler handler) {
  static int nextId = 1;
  // Ids count up from 1 and are not reused, so 0 can stand for "not subscribed" and an old id
  // cannot remove a newer handler.
  MouseMoved().emplace_back(nextId, std::move(handler));
  return nextId++;
}

void InputManager::UnsubscribeMouseMoved(int id) {
  std::erase_if(MouseMoved(), [id](const auto& h) { return h.first == id; });
}

void InputManager::OnMouseMoved(float xmovement, float ymovement, int dir) {
  const auto handlers = MouseMoved();  // a handler may unsubscribe while it runs
  for (const auto& [id, handler] : handlers) handler(xmovement, ymovement, dir);
}

void InputManager::Start() { instance = this; }

void InputManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void InputManager::Update() {
  if (Input::touchCount() != 1) return;
  const engine::Touch touch = Input::GetTouch(0);
  // Decided once, when the finger lands: a drag that begins on a button stays ignored after
  // sliding off it.
  if (touch.phase == TouchPhase::Began)
    uiFinger_ = engine::EventSystem::IsPointerOverGameObject(touch.fingerId) ? touch.fingerId : -1;
  if (touch.fingerId == uiFinger_) return;
  const ShowCaseHandler* garage = ShowCaseHandler::instance;
  if (touch.phase != TouchPhase::Moved || !RotateCamearFlag || !garage ||
      !garage->ShowRoomCamera_flag)
    return;
  _xMovement = Input::GetAxis("Mouse X");
  _yMovement = Input::GetAxis("Mouse Y");
  // Zero horizontal movement counts as -1, so a purely vertical drag also reports -1.
  dire = _xMovement > 0.0f ? 1 : -1;
  OnMouseMoved(_xMovement, _yMovement, dire);
}

void InputManager::Reflect(engine::Reflector<InputManager>& r) {
  r.Field("RotateCamearFlag", &InputManager::RotateCamearFlag)
      .Field("_xMovement", &InputManager::_xMovement)
      .Field("_yMovement", &InputManager::_yMovement)
      .Field("dire", &InputManager::dire);
}

}  // namespace game
