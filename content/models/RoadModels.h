#pragma once
// Road pieces: a straight stretch of road along +z with its environment's scenery. Three pieces
// laid end to end make the chain that leapfrogs ahead of the rider, so every piece starts at
// local z = 0 and ends at z = length, and the edges of every piece of an environment match the
// edges of every other (any piece can follow any other).
#include "engine/render/Mesh.h"

namespace content {

constexpr int kEnvironmentCount = 4;  // 0 highway, 1 city, 2 beach, 3 snow
constexpr int kRoadPiecesPerEnvironment = 3;
constexpr float kRoadChainLength = 1612.0f;  // the distance a piece jumps when it leapfrogs
constexpr float kRoadPieceLength = kRoadChainLength / kRoadPiecesPerEnvironment;

// Cross-section of the road, in metres from its centre line (x = 0).
constexpr float kLaneWidth = 3.5f;
constexpr float kRoadHalfWidth = 2.0f * kLaneWidth;  // four lanes, two each side of the divider
constexpr float kKerbOuter = kRoadHalfWidth + 0.45f;
constexpr float kGuardRailX = kRoadHalfWidth + 0.95f;
constexpr float kSceneryHalfWidth = 160.0f;  // ground and scenery reach this far each side

// Planar texture coordinates for road and ground textures: u = x * scale, v = z * scale.
constexpr float kRoadUvScale = 0.125f;  // a ground texture repeats every 8 m
void ApplyPlanarUVs(engine::Mesh& mesh, float scale);

// A road piece in two meshes: `surface` is what a ground texture may tint (asphalt, markings,
// kerbs, verges and the ground itself; planar UVs at kRoadUvScale); `scenery` is everything
// standing on it (rails, lights, signs, trees, buildings, hills, sea).
struct RoadPiece {
  engine::Mesh surface;
  engine::Mesh scenery;
};

// `environment` 0..3 (anything else logs a warning and builds the highway); `pieceIndex` seeds
// the arrangement so pieces 0, 1 and 2 differ; `length` must be positive and at most
// kMaxRoadPieceLength (else a warning and kRoadPieceLength).
constexpr float kMaxRoadPieceLength = 4000.0f;
RoadPiece BuildRoadPieceParts(int environment, int pieceIndex, float length);
// The same, merged into one mesh.
engine::Mesh BuildRoadPiece(int environment, int pieceIndex, float length = kRoadPieceLength);

}  // namespace content
