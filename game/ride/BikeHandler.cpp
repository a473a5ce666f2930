#include "game/ride/BikeHandler.h"

#include "engine/render/TextMesh.h"
#include "game/shared/ReflectHelpers.h"

namespace game {

void BikeHandler::Start() { instance = this; }

void BikeHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BikeHandler::RemapReferences(const engine::CloneMap& map) {
  for (auto* list : {&Hand, &BodyParts})
    for (engine::GameObject*& obj : *list) obj = map.Map(obj);
  HandleBar = map.Map(HandleBar);
  map.Remap(SpeedText);
}

void BikeHandler::Reflect(engine::Reflector<BikeHandler>& r) {
  r.Computed("instance", [](const BikeHandler&) { return ObjectOf(instance); })
      .Computed("City", [](const BikeHandler& b) { return ListText(b.City); })
      .Computed("TrafficCar", [](const BikeHandler& b) { return ListText(b.TrafficCar); })
      .Computed("Hand", [](const BikeHandler& b) { return ListText(b.Hand); })
      .Computed("BodyParts", [](const BikeHandler& b) { return ListText(b.BodyParts); })
      .Field("movement", &BikeHandler::movement)
      .Field("rotateDir", &BikeHandler::rotateDir)
      .Field("rotateHandleBar", &BikeHandler::rotateHandleBar)
      .Computed("HandleBar", [](const BikeHandler& b) { return ObjectOf(b.HandleBar); })
      .Field("BikeSpeed", &BikeHandler::BikeSpeed)
      .Field("MaxBikeSpeed", &BikeHandler::MaxBikeSpeed)
      .Computed("SpeedText", [](const BikeHandler& b) { return ObjectOf(b.SpeedText); })
      .Computed("limits", [](const BikeHandler& b) { return ListText(b.limits); });
}

}  // namespace game
