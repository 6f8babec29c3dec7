#pragma once
// Meshes on the GPU: each engine Mesh uploaded once (built-in meshes and mesh assets alike),
// kept while the mesh lives and rebuilt when its vertex or triangle count changes.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/display/gl/Gl.h"
#include "engine/physics/Mesh.h"

namespace engine::display {

// The triangles of a mesh as separate vertices (position, normal) for drawing. Normals are
// averaged over the faces meeting at a point unless the faces meet at a sharp edge, so a box
// stays flat-sided and a sphere smooth, however the mesh shares its vertices.
void BuildDrawVertices(const Mesh& mesh, std::vector<float>& out);

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLsizei vertexCount = 0;
  Vector3 boundsCenter{0, 0, 0};  // in the mesh's space
  float boundsRadius = 0;
};

class MeshBuffers {
 public:
  MeshBuffers() = default;
  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  // Null for a mesh without triangles.
  const GpuMesh* Get(const Mesh* mesh);
  // Drops the buffers of meshes that are gone.
  void Prune();

 private:
  struct Entry {
    Ref<Mesh> mesh;
    size_t vertices = 0;
    size_t triangles = 0;
    GpuMesh gpu;
  };
  void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Release(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries_;
  std::vector<float> scratch_;
};

}  // namespace engine::display
