/*
 * Reads terrain files into height and layer-weight grids, and answers queries on them. A loader
 * registered during static initialization parses the JSON, sizes the grids with Resize, then fills
 * them through the bounds-checked setters; a malformed file throws inside the reader and leaves
 * the loader as an error text with a null result. Heights are stored as 0 to 1 and scaled by
 * size.y on reading, so changing the size needs no rewrite of the grid. Both grids are flat
 * row-major vectors whose lengths must agree with the public dimension fields, which Validate
 * checks before triangles are built.
 */
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

// Large enough for any hand-made or generated level, small enough that a typo cannot eat memory.
constexpr int kMaxGrid = 4097;
// Also bounds the weights stored per alphamap cell, since every cell holds one per layer.
constexpr int kMaxLayers = 32;

int ReadCount(const nlohmann::json& j, const char* key, int max, const std::string& file) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > max)
    throw ContentError(file, key, "expected a whole number from 1 to " + std::to_string(max));
  return static_cast<int>(it->get<long long>());
}

// The type test comes first, because get on a non-number would throw the JSON library's own error,
// which lacks the file and path given here.
float ReadUnit(const nlohmann::json& v, const std::string& file, const std::string& path) {
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 1)
    throw ContentError(file, path, "expected a number from 0 to 1");
  return v.get<float>();
}

// Throws on the first fault, and the unique_ptr then frees the half-filled data, so the caller
// gets a complete terrain or none.
std::unique_ptr<TerrainData> ReadTerrainFile(const std::filesystem::path& path, const std::string& name) {
  const std::string file = path.string();
  const nlohmann::json j = ReadJsonFile(path);
  if (!j.is_object()) throw ContentError(file, "(root)", "expected an object");
  auto data = std::make_unique<TerrainData>(name);

  auto s = j.find("size");
  if (s == j.end() || !s->is_array() || s->size() != 3)
    throw ContentError(file, "size", "expected [width, height, length]");
  for (int i = 0; i < 3; ++i) {
    const auto& v = (*s)[static_cast<size_t>(i)];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0)
      throw ContentError(file, "size[" + std::to_string(i) + "]", "expected a number above 0");
    data->size[i] = v.get<float>();
  }

  const int res = ReadCount(j, "heightmapResolution", kMaxGrid, file);
  const int aw = ReadCount(j, "alphamapWidth", kMaxGrid, file);
  const int ah = ReadCount(j, "alphamapHeight", kMaxGrid, file);
  auto l = j.find("layers");
  if (l == j.end() || !l->is_array() || l->empty() || l->size() > static_cast<size_t>(kMaxLayers))
    throw ContentError(file, "layers", "expected 1 to " + std::to_string(kMaxLayers) + " layer names");
  // Has to run before the grids are read: the setters check against these dimensions, and its
  // defaults are what remains when "heights" or "alphamaps" is left out.
  data->Resize(res, aw, ah, static_cast<int>(l->size()));
  for (size_t i = 0; i < l->size(); ++i) {
    if (!(*l)[i].is_string()) throw ContentError(file, "layers[" + std::to_string(i) + "]", "expected a name");
    data->layerNames.at(i) = (*l)[i].get<std::string>();
  }

  if (auto h = j.find("heights"); h != j.end()) {
    if (!h->is_array() || h->size() != static_cast<size_t>(res))
      throw ContentError(file, "heights", "expected " + std::to_string(res) + " rows");
    for (int y = 0; y < res; ++y) {
      const auto& row = (*h)[static_cast<size_t>(y)];
      const std::string at = "heights[" + std::to_string(y) + "]";
      if (!row.is_array() || row.size() != static_cast<size_t>(res))
        throw ContentError(file, at, "expected " + std::to_string(res) + " heights");
      for (int x = 0; x < res; ++x)
        data->SetHeight(x, y, ReadUnit(row[static_cast<size_t>(x)], file, at + "[" + std::to_string(x) + "]"));
    }
  }

  if (auto a = j.find("alphamaps"); a != j.end()) {
    const int layers = data->alphamapLayers;
    if (!a->is_array() || a->size() != static_cast<size_t>(ah))
      throw ContentError(file, "alphamaps", "expected " + std::to_string(ah) + " rows");
    // One buffer serves all cells; SetAlphamap copies it, and the inner loop overwrites every
    // entry before the next call.
    std::vector<float> w(static_cast<size_t>(layers));
    for (int y = 0; y < ah; ++y) {
      const auto& row = (*a)[static_cast<size_t>(y)];
      const std::string at = "alphamaps[" + std::to_string(y) + "]";
      if (!row.is_array() || row.size() != static_cast<size_t>(aw))
        throw ContentError(file, at, "expected " + std::to_string(aw) + " cells");
      for (int x = 0; x < aw; ++x) {
        const auto& cell = row[static_cast<size_t>(x)];
        const std::string cat = at + "[" + std::to_string(x) + "]";
        if (!cell.is_array() || cell.size() != static_cast<size_t>(layers))
          throw ContentError(file, cat, "expected " + std::to_string(layers) + " weights");
        for (int k = 0; k < layers; ++k)
          w[static_cast<size_t>(k)] = ReadUnit(cell[static_cast<size_t>(k)], file, cat + "[" + std::to_string(k) + "]");
        data->SetAlphamap(x, y, w);
      }
    }
  }
  return data;
}

// The initializer runs for its side effect of registering the loader and the extension; the bool
// just gives it something to initialize.
const bool kRegistered = [] {
  Assets::RegisterLoader(typeid(TerrainData), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".terrain.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no terrain " + file.string();
      return nullptr;
    }
    try {
      // The object is named after the last part of the path, so "maps/hill" becomes "hill".
      // release() gives up ownership to whoever called the loader.
      return ReadTerrainFile(file, std::filesystem::path(path).filename().string()).release();
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  });
  Resources::RegisterExtensions(typeid(TerrainData), {".terrain.json"});
  return true;
}();

}  // namespace

// Discards any earlier heights, weights and layer names. The arguments are checked before a field
// is touched, so a refused call leaves the old grids whole.
void TerrainData::Resize(int resolution, int alphaWidth, int alphaHeight, int layers) {
  (void)kRegistered;
  if (resolution < 1 || alphaWidth < 1 || alphaHeight < 1 || layers < 1)
    throw std::invalid_argument("terrain grids need at least one sample, cell and layer");
  heightmapResolution = resolution;
  heights.assign(static_cast<size_t>(resolution) * resolution, 0.0f);
  alphamapWidth = alphaWidth;
  alphamapHeight = alphaHeight;
  alphamapLayers = layers;
  layerNames.assign(static_cast<size_t>(layers), std::string());
  alphamaps.assign(static_cast<size_t>(alphaWidth) * alphaHeight * layers, 0.0f);
  // Steps from cell to cell: with 3 layers, indices 0, 3, 6 and so on get weight 1, which is layer
  // 0 of each cell.
  for (size_t i = 0; i < alphamaps.size(); i += static_cast<size_t>(layers)) alphamaps[i] = 1;
}

// A bad position throws, but a bad height is clamped: 1.5 is stored as 1.
void TerrainData::SetHeight(int x, int y, float normalized) {
  if (x < 0 || y < 0 || x >= heightmapResolution || y >= heightmapResolution)
    throw std::out_of_range("height sample outside the terrain");
  heights.at(static_cast<size_t>(y) * heightmapResolution + x) = std::clamp(normalized, 0.0f, 1.0f);
}

// Weights are stored as given, neither clamped nor scaled to add up to 1. The count must match
// alphamapLayers, or the copy would run into the next cell.
void TerrainData::SetAlphamap(int x, int y, const std::vector<float>& weights) {
  if (x < 0 || y < 0 || x >= alphamapWidth || y >= alphamapHeight || weights.size() != static_cast<size_t>(alphamapLayers))
    throw std::out_of_range("alphamap cell outside the terrain or wrong layer count");
  std::copy(weights.begin(), weights.end(),
            alphamaps.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * alphamapWidth + x) * alphamapLayers));
}

float TerrainData::GetHeight(int x, int y) const {
  if (heightmapResolution < 1 || heights.empty()) return 0;
  x = std::clamp(x, 0, heightmapResolution - 1);
  y = std::clamp(y, 0, heightmapResolution - 1);
  return heights.at(static_cast<size_t>(y) * heightmapResolution + x) * size.y;
}

// Blends the four samples around the point, first along x, then along z. With 5 samples per side,
// u = 0.3 gives fx = 1.2, so x0 = 1 and tx = 0.2: four fifths of column 1 and one fifth of column
// 2. A u or v that is not finite counts as 0.
float TerrainData::GetInterpolatedHeight(float u, float v) const {
  if (heightmapResolution < 1 || heights.empty()) return 0;
  if (heightmapResolution == 1) return GetHeight(0, 0);
  const float n = static_cast<float>(heightmapResolution - 1);
  const float fx = std::clamp(std::isfinite(u) ? u : 0.0f, 0.0f, 1.0f) * n;
  const float fy = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * n;
  // Stops one short of the last sample so that x0 + 1 exists. At u = 1 with 5 samples, fx = 4, x0
  // = 3 and tx = 1, which yields the last column exactly.
  const int x0 = std::min(static_cast<int>(fx), heightmapResolution - 2);
  const int y0 = std::min(static_cast<int>(fy), heightmapResolution - 2);
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const float h00 = GetHeight(x0, y0), h10 = GetHeight(x0 + 1, y0);
  const float h01 = GetHeight(x0, y0 + 1), h11 = GetHeight(x0 + 1, y0 + 1);
  return (h00 * (1 - tx) + h10 * tx) * (1 - ty) + (h01 * (1 - tx) + h11 * tx) * ty;
}

AlphamapBlock TerrainData::GetAlphamaps(int x, int y, int w, int h) const {
  if (w < 1 || h < 1 || x < 0 || y < 0 || x + w > alphamapWidth || y + h > alphamapHeight)
    throw std::out_of_range("alphamap block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                            std::to_string(w) + ", " + std::to_string(h) + ") outside the " +
                            std::to_string(alphamapWidth) + " x " + std::to_string(alphamapHeight) + " map");
  AlphamapBlock block;
  block.width = w;
  block.height = h;
  block.layers = alphamapLayers;
  block.weights.reserve(static_cast<size_t>(w) * h * alphamapLayers);
  for (int j = 0; j < h; ++j) {
    // Cells of a row are contiguous, so each row is copied in one piece. In a map 4 cells wide
    // with 2 layers, cell x = 1, y = 2 starts at (2 * 4 + 1) * 2 = 18.
    const auto row = alphamaps.begin() +
                     static_cast<std::ptrdiff_t>((static_cast<size_t>(y + j) * alphamapWidth + x) * alphamapLayers);
    block.weights.insert(block.weights.end(), row, row + static_cast<std::ptrdiff_t>(w) * alphamapLayers);
  }
  return block;
}

// Both outputs are cleared first, so data that fails Validate yields an empty mesh rather than the
// caller's old contents.
void TerrainData::Triangulate(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
  vertices.clear();
  triangles.clear();
  if (!Validate().empty()) return;
  // A single sample still needs two vertices per side to form a cell; GetHeight clamps the extra
  // index, giving a flat quad at that height.
  const int n = std::max(heightmapResolution, 2);
  const float dx = size.x / static_cast<float>(n - 1), dz = size.z / static_cast<float>(n - 1);
  vertices.reserve(static_cast<size_t>(n) * n);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) vertices.emplace_back(x * dx, GetHeight(x, z), z * dz);
  triangles.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      // Corners a, b, c, d go around the cell, and both triangles share the edge from b to d. With
      // n = 3 the first cell has a = 0, b = 1, d = 3, c = 4, giving triangles 0 3 1 and 1 3 4.
      // Reversing this order would turn the ground face down.
      const int a = z * n + x, b = a + 1, d = a + n, c = d + 1;
      triangles.insert(triangles.end(), {a, d, b, b, d, c});
    }
}

std::string TerrainData::Validate() const {
  // Written as a negated test so that a NaN size fails too.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) return "size must be above 0 on every axis";
  if (heightmapResolution < 1 || heights.size() != static_cast<size_t>(heightmapResolution) * heightmapResolution)
    return "the height grid does not match heightmapResolution";
  if (alphamapLayers < 1 ||
      alphamaps.size() != static_cast<size_t>(alphamapWidth) * alphamapHeight * alphamapLayers)
    return "the alphamap does not match its width, height and layers";
  return {};
}

}  // namespace engine
