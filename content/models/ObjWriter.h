#pragma once
// Writes a mesh as Wavefront OBJ so procedural models can be looked at in any 3D viewer.
#include <string>

#include "engine/render/Mesh.h"

namespace content {

// Positions carry the vertex colour as the widely read "v x y z r g b" extension; normals and
// texture coordinates are written when present. False (and a log line) when the file cannot be
// written or the mesh's arrays disagree.
bool WriteObj(const engine::Mesh& mesh, const std::string& path);

}  // namespace content
