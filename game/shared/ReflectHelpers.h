#pragma once
// Kept for code written before reference fields could be registered directly: prefer
// `r.Field("Name", &T::Name)` for objects, components and lists, which also re-points them when
// the object is copied. These are the engine's own helpers under the game's namespace.
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace game {

using engine::ListText;
using engine::ObjectOf;

}  // namespace game
