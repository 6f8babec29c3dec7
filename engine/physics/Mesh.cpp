/*
 * Loads triangle meshes from JSON and keeps their triangle lists usable. LoadMesh is registered
 * with Assets during static initialization; it reads vertices, triangles and boxes into one mesh,
 * then runs Validate over the result, so a mesh is handed out only if every index and point
 * passes. Failures return null and put the file and reason in the error text.
 */
#include "engine/physics/Mesh.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

bool ReadVec3(const nlohmann::json& j, Vector3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) return false;
    // Components are written as they are read, so a failed call can leave the output partly
    // changed.
    out[i] = j[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

Object* LoadMesh(const std::string& contentPath, std::string& error) {
  const std::string file = Assets::File(contentPath).string() + ".mesh.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = file + ": cannot open the mesh";
    return nullptr;
  }
  nlohmann::json j;
  if (!ReadJsonObject(file, j, error)) return nullptr;
  auto mesh = std::make_unique<Mesh>(contentPath);
  if (j.contains("vertices")) {
    const auto& v = j["vertices"];
    if (!v.is_array()) {
      error = file + ": /vertices: expected an array";
      return nullptr;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      Vector3 p;
      if (!ReadVec3(v[i], p)) {
        error = file + ": /vertices/" + std::to_string(i) + ": expected three numbers";
        return nullptr;
      }
      mesh->vertices.push_back(p);
    }
    // A missing triangle list counts as empty, so a file may hold vertices alone.
    const auto& t = j.value("triangles", nlohmann::json::array());
    if (!t.is_array()) {
      error = file + ": /triangles: expected an array";
      return nullptr;
    }
    for (size_t i = 0; i < t.size(); ++i) {
      if (!t[i].is_number_integer()) {
        error = file + ": /triangles/" + std::to_string(i) + ": expected a vertex index";
        return nullptr;
      }
      mesh->triangles.push_back(t[i].get<int>());
    }
  }
  if (j.contains("boxes")) {
    const auto& b = j["boxes"];
    if (!b.is_array()) {
      error = file + ": /boxes: expected an array";
      return nullptr;
    }
    for (size_t i = 0; i < b.size(); ++i) {
      Vector3 c{0, 0, 0}, s{1, 1, 1};
      const std::string at = file + ": /boxes/" + std::to_string(i);
      if (!b[i].is_object() || (b[i].contains("center") && !ReadVec3(b[i]["center"], c)) ||
          (b[i].contains("size") && !ReadVec3(b[i]["size"], s))) {
        error = at + ": expected { \"center\": [x, y, z], \"size\": [x, y, z] }";
        return nullptr;
      }
      // Boxes add to whatever vertices and triangles the file already gave, so both forms can
      // stand in one file.
      mesh->AddBox(c, s);
    }
  }
  if (std::string why = mesh->Validate(); !why.empty()) {
    error = file + ": " + why;
    return nullptr;
  }
  // Until here the unique_ptr frees a half-read mesh on each early return; now the caller gets the
  // pointer.
  return mesh.release();
}

// The comma expression runs the registration and then yields true.
const bool kMeshRegistered = (Assets::RegisterLoader(typeid(Mesh), &LoadMesh), true);

}  // namespace

void Mesh::AddBox(const Vector3& center, const Vector3& size) {
  (void)kMeshRegistered;
  const Vector3 h = glm::abs(size) * 0.5f;
  // New indices start after the existing vertices, which keeps earlier triangles valid.
  const int base = static_cast<int>(vertices.size());
  // Bits 0, 1 and 2 of the corner number choose the positive x, y and z side: corner 5 (binary
  // 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    vertices.push_back(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Each face winds so that (b - a) x (c - a) points out of the box; the first, 0, 2, 1, gives y
  // cross x, which is -z.
  static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                    {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& f : kFaces)
    for (int k : f) triangles.push_back(base + k);
}

std::string Mesh::Validate() const {
  if (triangles.size() % 3 != 0) return "the triangle list is not a multiple of three indices";
  for (size_t i = 0; i < triangles.size(); ++i) {
    int idx = triangles[i];
    // The negative test comes first, because the cast would turn -1 into a huge number.
    if (idx < 0 || static_cast<size_t>(idx) >= vertices.size())
      return "triangle index " + std::to_string(idx) + " at /triangles/" + std::to_string(i) + " is out of range";
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3& p = vertices[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return "vertex " + std::to_string(i) + " is not a finite point";
  }
  return "";
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
  if (subMeshes_.empty()) {
    if (subMesh != 0) throw std::out_of_range("Mesh::GetTriangles: no sub-mesh " + std::to_string(subMesh));
    return triangles;
  }
  // A negative index becomes a huge one here, so at() throws for it too.
  return subMeshes_.at(static_cast<size_t>(subMesh));
}

void Mesh::SetSubMeshes(std::vector<std::vector<int>> lists) {
  triangles.clear();
  // Lists {0, 1, 2} and {2, 1, 3} give triangles 0, 1, 2, 2, 1, 3. The copy must come before the
  // move below empties the argument.
  for (const auto& list : lists) triangles.insert(triangles.end(), list.begin(), list.end());
  subMeshes_ = std::move(lists);
}

}  // namespace engine
