#include "game/world/TrafficCarHandle.h"

#include "engine/render/MeshRenderer.h"
#include "game/shared/ReflectHelpers.h"

namespace game {

void TrafficCarHandle::RemapReferences(const engine::CloneMap& map) { map.Remap(OverLapProtect); }

void TrafficCarHandle::Reflect(engine::Reflector<TrafficCarHandle>& r) {
  r.Field("carSpeed", &TrafficCarHandle::carSpeed)
      .Computed("OverLapProtect",
                [](const TrafficCarHandle& t) { return ObjectOf(t.OverLapProtect); });
}

}  // namespace game
