#pragma once
// Roadside props. Each stands on y = 0 at its local origin and is appended to a mesh through
// `xf`, so a road piece can scatter hundreds of them into one merged mesh. Props face -z (towards
// a rider coming along +z) where facing matters.
#include <cstdint>

#include "content/models/MeshBuilder.h"

namespace content {

// A street light whose arm reaches towards local +x (place it on the left verge as is, and
// turned round on the right). `height` is the pole's.
void AddStreetLight(engine::Mesh& mesh, const glm::mat4& xf, float height, const Color& pole);

// A sign board on one post; the face with its white "lettering" bars looks towards -z.
void AddRoadSign(engine::Mesh& mesh, const glm::mat4& xf, const Color& board, float width,
                 float height);

// An overhead gantry across the whole road (posts at x = +-halfSpan) with two direction boards.
void AddSignGantry(engine::Mesh& mesh, const glm::mat4& xf, float halfSpan, const Color& board);

// A broadleaf tree: trunk and one or two faceted crowns.
void AddTree(engine::Mesh& mesh, const glm::mat4& xf, float height, const Color& leaves,
             bool twoCrowns);

// A low round bush.
void AddBush(engine::Mesh& mesh, const glm::mat4& xf, float size, const Color& leaves);

// A pine of two or three tiers, optionally with snow on each tier.
void AddPine(engine::Mesh& mesh, const glm::mat4& xf, float height, bool snowy);

// A palm with a leaning, slightly curved trunk and a crown of drooping fronds (double-sided,
// so they read from below too). `seed` varies the frond angles.
void AddPalm(engine::Mesh& mesh, const glm::mat4& xf, float height, float leanDegrees,
             uint32_t seed);

// A lumpy rock of the given size.
void AddRock(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& size, const Color& color);

// A beach umbrella with a striped canopy.
void AddUmbrella(engine::Mesh& mesh, const glm::mat4& xf, const Color& stripeA,
                 const Color& stripeB);

// A building block of the given footprint (x across the road, z along it) and height, centred on
// x and z. `facadeSide` is the x direction (+1 or -1) the street facade looks in, towards the
// road. The facade and the end facing -z get windows; `style` picks ribbon windows (0), window
// columns (1) or a glass tower (2). `seed` varies the roof details.
struct BuildingLook {
  Color wall;
  Color glass;
  Color trim;
  int style;
};
void AddBuilding(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& size, float facadeSide,
                 const BuildingLook& look, uint32_t seed);

}  // namespace content
