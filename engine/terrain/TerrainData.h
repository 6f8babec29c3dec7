#pragma once
// A terrain's shape and its painted texture layers. Loaded from content/<path>.terrain.json:
//
//   { "size": [width_x, height_scale_y, length_z],
//     "heightmapResolution": N,                   // N x N height samples over the whole size
//     "heights": [[h00, h01, ...], ...],          // N rows (z), each N values (x), 0..1 of size.y
//     "alphamapWidth": W, "alphamapHeight": H,    // texture weight cells across x and along z
//     "layers": ["dirt", "grass", ...],           // one name per texture layer (alphamapLayers)
//     "alphamaps": [[[w0, w1, ...], ...], ...] }  // H rows (z) of W cells of one weight per layer
//
// "heights" may be left out (flat ground at 0) and "alphamaps" may be left out (every cell is
// layer 0 alone). Row 0 is the terrain's lower z edge, column 0 its lower x edge.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

// The weights of a block of alphamap cells: at(y, x, layer) with y along z, x across.
struct AlphamapBlock {
  int width = 0;
  int height = 0;
  int layers = 0;
  std::vector<float> weights;  // ((y * width) + x) * layers + layer
  float at(int y, int x, int layer) const { return weights.at((static_cast<size_t>(y) * width + x) * layers + layer); }
};

class TerrainData : public Object {
 public:
  TerrainData() = default;
  explicit TerrainData(const std::string& dataName) { SetName(dataName); }

  Vector3 size{1, 1, 1};
  int heightmapResolution = 0;
  std::vector<float> heights;  // row-major, z rows of x samples, 0..1

  int alphamapWidth = 0;
  int alphamapHeight = 0;
  int alphamapLayers = 0;
  std::vector<std::string> layerNames;
  std::vector<float> alphamaps;  // ((y * alphamapWidth) + x) * alphamapLayers + layer

  // Sizes the grids and fills them with flat ground and layer 0 everywhere.
  void Resize(int resolution, int alphaWidth, int alphaHeight, int layers);
  void SetHeight(int x, int y, float normalized);
  void SetAlphamap(int x, int y, const std::vector<float>& weights);

  // Height of sample (x, y) in world units above the terrain's base; out-of-range is clamped.
  float GetHeight(int x, int y) const;
  // Bilinear height at normalized (u across x, v along z) in world units; clamped to 0..1.
  float GetInterpolatedHeight(float u, float v) const;
  // The weights of the w x h cells from (x, y); a block reaching outside the map is an error.
  AlphamapBlock GetAlphamaps(int x, int y, int w, int h) const;

  // The ground as triangles in the terrain's own space (lower corner at the origin), facing up,
  // each grid cell split along its (x + 1, z) to (x, z + 1) diagonal as the physics does.
  void Triangulate(std::vector<Vector3>& vertices, std::vector<int>& triangles) const;

  // Empty when usable; otherwise what is wrong.
  std::string Validate() const;
};

}  // namespace engine
