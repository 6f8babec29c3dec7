#pragma once
// The built-in meshes content names in a MeshFilter ("Cube", "Sphere", ...), with the familiar
// sizes: Cube 1 m, Sphere 1 m across, Capsule and Cylinder 2 m tall and 1 m across (along Y),
// Plane 10 x 10 on XZ facing +Y, Quad 1 x 1 on XY facing -Z. Hard edges (cube faces, cylinder
// caps) have vertices of their own, so normals averaged over shared vertices come out right.
// The drawer draws these very meshes, and collider shapes with them.
#include <string>

#include "engine/physics/Mesh.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// False for a name that is not a built-in mesh.
bool PrimitiveFromName(const std::string& name, PrimitiveType& out);
// "Cube, Sphere, Capsule, Cylinder, Plane, Quad" (for messages).
const char* PrimitiveNames();

// The one shared mesh of a built-in type, made on first use; never edit it.
Mesh* PrimitiveMesh(PrimitiveType type);
// The built-in mesh of that name; null when there is none.
Mesh* PrimitiveMesh(const std::string& name);
// True when the mesh is one of the built-in meshes.
bool IsPrimitiveMesh(const Mesh* mesh);

}  // namespace engine
