/*
 * Builds the six shapes once and hands out the shared meshes. Round shapes are rows of vertices
 * stitched by JoinRows, flat ones place their own corners, and every face passes through Triangle,
 * which settles its winding. A name is looked up in kNames to get a PrimitiveType, whose value
 * then indexes All(), so the enum, kNames and All() must keep the same order.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <memory>

namespace engine {

namespace {

constexpr int kSegments = 24;  // around the round shapes
constexpr int kRings = 16;     // pole to pole of a sphere

constexpr std::array<const char*, 6> kNames = {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};

// Adds a triangle facing `outward` (its normal is cross(b - a, c - a), as for Mesh::AddBox).
// Degenerate triangles (at a pole) are left out.
void Triangle(Mesh& m, int a, int b, int c, const Vector3& outward) {
  const Vector3& pa = m.vertices[static_cast<size_t>(a)];
  const Vector3 n = glm::cross(m.vertices[static_cast<size_t>(b)] - pa, m.vertices[static_cast<size_t>(c)] - pa);
  // At a sphere's pole a whole row shares one point, so one triangle of each pair has no area. The
  // sine of a float pi is not exactly 0, which leaves a tiny ring at the lower pole, hence a
  // threshold instead of a test for zero.
  if (glm::dot(n, n) < 1e-12f) return;
  // Swapping two corners reverses the normal, so callers may pass the corners in either winding.
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A convex shape around the origin: every face points away from it.
void ConvexTriangle(Mesh& m, int a, int b, int c) {
  const Vector3 centroid = (m.vertices[static_cast<size_t>(a)] + m.vertices[static_cast<size_t>(b)] +
                            m.vertices[static_cast<size_t>(c)]) / 3.0f;
  Triangle(m, a, b, c, centroid);
}

int Add(Mesh& m, const Vector3& p) {
  m.vertices.push_back(p);
  return static_cast<int>(m.vertices.size()) - 1;
}

// Rows of kSegments + 1 vertices (the seam repeated), joined row to row.
void JoinRows(Mesh& m, int firstRow, int rows) {
  // The rows must have been added one after another by AddRow, starting at vertex firstRow. With a
  // stride of 25, r = 1 and s = 2 from firstRow 0 give a = 27, b = 28, c = 52, d = 53.
  const int stride = kSegments + 1;
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const int a = firstRow + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      ConvexTriangle(m, a, b, c);
      ConvexTriangle(m, b, d, c);
    }
  }
}

void AddRow(Mesh& m, float y, float radius) {
  // Runs to kSegments inclusive: the last vertex repeats the first one's place, so JoinRows can
  // always use s + 1 without wrapping round.
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2.0f * glm::pi<float>() * static_cast<float>(s) / kSegments;
    Add(m, Vector3{radius * std::cos(a), y, radius * std::sin(a)});
  }
}

void MakeCube(Mesh& m) {
  // Four vertices of its own per face.
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-0.5f, 0.5f}) {
      // The other two axes span the face. Bit 0 of k picks the side along u and bit 1 the side
      // along v, so corners 1 and 2 are opposite and form the diagonal both triangles share.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      int idx[4];
      for (int k = 0; k < 4; ++k) {
        Vector3 p{0, 0, 0};
        p[axis] = side;
        p[u] = (k & 1) ? 0.5f : -0.5f;
        p[v] = (k & 2) ? 0.5f : -0.5f;
        idx[k] = Add(m, p);
      }
      ConvexTriangle(m, idx[0], idx[1], idx[2]);
      ConvexTriangle(m, idx[1], idx[3], idx[2]);
    }
  }
}

void MakeSphere(Mesh& m) {
  for (int r = 0; r <= kRings; ++r) {
    // Goes from pole to pole: r = 0 is the top point, r = 8 the equator with y 0 and radius 0.5, r
    // = 16 the bottom.
    const float theta = glm::pi<float>() * static_cast<float>(r) / kRings;
    AddRow(m, 0.5f * std::cos(theta), 0.5f * std::sin(theta));
  }
  JoinRows(m, 0, kRings + 1);
}

void MakeCapsule(Mesh& m) {
  // Two half spheres of radius 0.5 centred 0.5 above and below the middle, joined by a tube.
  int rows = 0;
  for (int r = 0; r <= kRings / 2; ++r, ++rows) {
    const float theta = glm::pi<float>() * static_cast<float>(r) / kRings;
    AddRow(m, 0.5f + 0.5f * std::cos(theta), 0.5f * std::sin(theta));
  }
  // Starts at the equator again, so r = 8 yields two rows of radius 0.5, at y 0.5 and -0.5. The
  // band between them is the tube, and the rows come to 18.
  for (int r = kRings / 2; r <= kRings; ++r, ++rows) {
    const float theta = glm::pi<float>() * static_cast<float>(r) / kRings;
    AddRow(m, -0.5f + 0.5f * std::cos(theta), 0.5f * std::sin(theta));
  }
  JoinRows(m, 0, rows);
}

void MakeCylinder(Mesh& m) {
  AddRow(m, 1, 0.5f);
  AddRow(m, -1, 0.5f);
  JoinRows(m, 0, 2);
  for (float y : {1.0f, -1.0f}) {
    const int centre = Add(m, Vector3{0, y, 0});
    // Read after the centre is added and before the ring: the sides take vertices 0 to 49, so the
    // top cap has its centre at 50 and its ring from 51.
    const int ring = static_cast<int>(m.vertices.size());
    AddRow(m, y, 0.5f);
    for (int s = 0; s < kSegments; ++s) Triangle(m, centre, ring + s, ring + s + 1, Vector3{0, y, 0});
  }
}

void MakePlane(Mesh& m) {
  constexpr int kCells = 10;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      Add(m, Vector3{static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f});
  for (int z = 0; z < kCells; ++z) {
    for (int x = 0; x < kCells; ++x) {
      const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      // The direction is given outright because the plane passes through the origin: its centroids
      // lie in the plane, at right angles to the normal, and ConvexTriangle could not tell the
      // sides apart.
      Triangle(m, a, b, c, Vec3::up);
      Triangle(m, b, d, c, Vec3::up);
    }
  }
}

void MakeQuad(Mesh& m) {
  // Numbers the corners as MakeCube does for a face, with 1 and 2 on the shared diagonal.
  for (int k = 0; k < 4; ++k) Add(m, Vector3{(k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, 0});
  Triangle(m, 0, 1, 2, Vec3::back);
  Triangle(m, 1, 3, 2, Vec3::back);
}

std::unique_ptr<Mesh> Make(PrimitiveType type) {
  auto m = std::make_unique<Mesh>(kNames[static_cast<size_t>(type)]);
  switch (type) {
    case PrimitiveType::Cube: MakeCube(*m); break;
    case PrimitiveType::Sphere: MakeSphere(*m); break;
    case PrimitiveType::Capsule: MakeCapsule(*m); break;
    case PrimitiveType::Cylinder: MakeCylinder(*m); break;
    case PrimitiveType::Plane: MakePlane(*m); break;
    case PrimitiveType::Quad: MakeQuad(*m); break;
  }
  return m;
}

// The local static builds all six on the first call and keeps them until the program ends, so the
// pointers handed out stay the same.
const std::array<std::unique_ptr<Mesh>, 6>& All() {
  static const std::array<std::unique_ptr<Mesh>, 6> meshes = {
      Make(PrimitiveType::Cube),     Make(PrimitiveType::Sphere), Make(PrimitiveType::Capsule),
      Make(PrimitiveType::Cylinder), Make(PrimitiveType::Plane),  Make(PrimitiveType::Quad)};
  return meshes;
}

}  // namespace

// Matches the exact spelling, capitals included, and leaves out untouched when nothing matches.
bool PrimitiveFromName(const std::string& name, PrimitiveType& out) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) {
      out = static_cast<PrimitiveType>(i);
      return true;
    }
  }
  return false;
}

const char* PrimitiveNames() { return "Cube, Sphere, Capsule, Cylinder, Plane, Quad"; }

Mesh* PrimitiveMesh(PrimitiveType type) { return All()[static_cast<size_t>(type)].get(); }

Mesh* PrimitiveMesh(const std::string& name) {
  PrimitiveType type;
  // type has no value until PrimitiveFromName succeeds, and it is read only in that case.
  return PrimitiveFromName(name, type) ? PrimitiveMesh(type) : nullptr;
}

// Compares addresses, so a copy of a built-in mesh, or another mesh with the same name, does not
// count.
bool IsPrimitiveMesh(const Mesh* mesh) {
  if (!mesh) return false;
  for (const auto& m : All())
    if (m.get() == mesh) return true;
  return false;
}

}  // namespace engine
