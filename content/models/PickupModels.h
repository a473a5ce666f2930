#pragma once
// The two pickups that lie on the road: the boost canister and the time-attack gate.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content {

// A nitro canister about 1 m tall, standing upright and centred on its origin (it hovers at its
// spawn height). Blue body, cyan bands and a bright bolt emblem front and back; bright enough to
// work with an unlit material.
engine::Mesh BuildBoostPickup();

// The rotation the game spawns the time gate with: Euler(-90, -180, 0) in the engine's order.
constexpr float kTimeGateSpawnPitch = -90.0f;
constexpr float kTimeGateSpawnYaw = -180.0f;

// An arch spanning one lane: posts 3.5 m apart (outer edges), a beam at about 2.5-2.9 m with a
// clock emblem on its middle (about 3.1 m in all), yellow and black. Modelled for the spawn
// rotation above: once rotated by it, the gate stands on y = 0 centred on its origin with the clock
// face looking towards -z, at a rider coming along +z. (Before rotation its up is local +z and its
// face looks along local -y.)
engine::Mesh BuildTimeGate();

// The same gate already standing upright and facing -z, for a gate spawned without rotation.
engine::Mesh BuildTimeGateUpright();

}  // namespace content
