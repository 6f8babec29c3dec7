/*
 * Expands indexed meshes into unshared position and normal vertices and keeps them in GL buffers,
 * one entry per mesh address. Get returns the cached entry or validates, builds and uploads a new
 * one, while Prune frees entries whose mesh is gone. Entries do not free their GL objects
 * themselves, so every removal must call Release first, and a GL context must be current for all
 * of it, destruction included.
 */
#include "engine/display/gl/MeshBuffers.h"

#include <cmath>
#include <map>
#include <tuple>

namespace engine::display {

namespace {

// Faces whose normals differ by more than this meet at a hard edge.
const float kSmoothCos = std::cos(glm::radians(50.0f));

using PointKey = std::tuple<float, float, float>;

}  // namespace

// Writes six floats per corner, so a box of 12 triangles gives 36 vertices and 216 floats.
// Triangle indices are not checked here and must be within the vertex list.
void BuildDrawVertices(const Mesh& mesh, std::vector<float>& out) {
  out.clear();
  const size_t triangleCount = mesh.triangles.size() / 3;
  if (triangleCount == 0) return;
  const auto& v = mesh.vertices;
  auto at = [&](size_t t, int k) { return static_cast<size_t>(mesh.triangles[t * 3 + static_cast<size_t>(k)]); };

  // Vertices at one point count as one, so seams and poles are smooth too.
  std::map<PointKey, int> pointOf;
  std::vector<int> point(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    point[i] = pointOf.emplace(PointKey{v[i].x, v[i].y, v[i].z}, static_cast<int>(pointOf.size())).first->second;

  std::vector<Vector3> faceNormal(triangleCount);  // length = twice the area
  std::vector<std::vector<int>> facesAt(pointOf.size());
  for (size_t t = 0; t < triangleCount; ++t) {
    const Vector3& a = v[at(t, 0)];
    faceNormal[t] = glm::cross(v[at(t, 1)] - a, v[at(t, 2)] - a);
    for (int k = 0; k < 3; ++k) facesAt[static_cast<size_t>(point[at(t, k)])].push_back(static_cast<int>(t));
  }

  out.reserve(triangleCount * 18);
  for (size_t t = 0; t < triangleCount; ++t) {
    const float len = glm::length(faceNormal[t]);
    // A triangle without area has no direction, so it falls back to straight up instead of
    // dividing by zero.
    const Vector3 own = len > 0 ? faceNormal[t] / len : Vector3{0, 1, 0};
    for (int k = 0; k < 3; ++k) {
      Vector3 n{0, 0, 0};
      for (int u : facesAt[static_cast<size_t>(point[at(t, k)])]) {
        const Vector3& f = faceNormal[static_cast<size_t>(u)];
        const float fl = glm::length(f);
        // Both sides of the test are unit vectors, but the unscaled normal is summed, so larger
        // faces weigh more. At a box corner the other sides give a cosine of 0, below about 0.64,
        // and are left out.
        if (fl > 0 && glm::dot(f / fl, own) >= kSmoothCos) n += f;
      }
      const float nl = glm::length(n);
      n = nl > 0 ? n / nl : own;
      const Vector3& p = v[at(t, k)];
      out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
  }
}

MeshBuffers::~MeshBuffers() {
  for (auto& [key, e] : entries_) Release(e.gpu);
}

// The result stays valid until this mesh is rebuilt or pruned; adding other meshes does not move
// it. Edits that keep both counts are not noticed.
const GpuMesh* MeshBuffers::Get(const Mesh* mesh) {
  if (!mesh || !mesh->IsAlive() || mesh->triangles.size() < 3) return nullptr;
  auto it = entries_.find(mesh);
  if (it != entries_.end()) {
    Entry& e = it->second;
    // A new mesh at a freed one's address has another lifetime, so the Ref tells them apart.
    if (e.mesh.get() == mesh && e.vertices == mesh->vertices.size() && e.triangles == mesh->triangles.size())
      return &e.gpu;
    Release(e.gpu);
    entries_.erase(it);
  }
  // Content meshes are validated when loaded; one made in code might not be.
  if (!mesh->Validate().empty()) return nullptr;
  Entry e;
  e.mesh = const_cast<Mesh*>(mesh);
  e.vertices = mesh->vertices.size();
  e.triangles = mesh->triangles.size();
  Upload(*mesh, e.gpu);
  auto& stored = entries_.emplace(mesh, std::move(e)).first->second;
  return &stored.gpu;
}

void MeshBuffers::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.mesh) {
      Release(it->second.gpu);
      // Erasing returns the next entry, so the loop must not advance again here.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshBuffers::Upload(const Mesh& mesh, GpuMesh& gpu) {
  std::vector<float>& data = scratch_;
  BuildDrawVertices(mesh, data);
  // Needs at least one vertex. The sphere is centred on the bounding box and reaches its corners:
  // a box from -1 to 1 on each axis gets radius 1.73.
  Vector3 lo = mesh.vertices.front(), hi = lo;
  for (const auto& p : mesh.vertices) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  gpu.boundsCenter = (lo + hi) * 0.5f;
  gpu.boundsRadius = glm::length(hi - lo) * 0.5f;
  gpu.vertexCount = static_cast<GLsizei>(data.size() / 6);
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  // The vertex array records the buffer bound at this call, so the buffer must be bound first.
  // Normals start 12 bytes into each 24-byte vertex.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

void MeshBuffers::Release(GpuMesh& gpu) {
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  // Zeroed names make a second release harmless.
  gpu = GpuMesh{};
}

}  // namespace engine::display
