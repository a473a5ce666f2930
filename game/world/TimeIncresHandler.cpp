#include "game/world/TimeIncresHandler.h"

#include "game/shared/ReflectHelpers.h"

namespace game {

void TimeIncresHandler::Start() { instance = this; }

void TimeIncresHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TimeIncresHandler::Reflect(engine::Reflector<TimeIncresHandler>& r) {
  r.Computed("instance", [](const TimeIncresHandler&) { return ObjectOf(instance); })
      .Field("TimeFOrTimeAttack", &TimeIncresHandler::TimeFOrTimeAttack)
      .Field("totalTime", &TimeIncresHandler::totalTime);
}

}  // namespace game
