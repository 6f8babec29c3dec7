#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/scene/Statics.h"

namespace engine {

namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names;
  return names;
}

void BuiltInNames() {
  auto& n = Names();
  n.fill("");
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

const bool kNamed = (BuiltInNames(), true);

}  // namespace

KESTREL_STATICS(LayerMask) { BuiltInNames(); }

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
  int mask = 0;
  for (const auto& name : layerNames) {
    int layer = NameToLayer(name);
    if (layer >= 0) mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::FromLayers(const std::vector<int>& layers) {
  int mask = 0;
  for (int layer : layers)
    if (layer >= 0 && layer < 32) mask |= static_cast<int>(1u << layer);
  return mask;
}

int LayerMask::NameToLayer(const std::string& layerName) {
  (void)kNamed;
  if (layerName.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == layerName) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return "";
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, const std::string& layerName) {
  if (layer < 0 || layer >= 32) {
    Log::Error("LayerMask.SetLayerName: layer numbers must be between 0 and 31 (got " + std::to_string(layer) + ")");
    return;
  }
  Names()[static_cast<size_t>(layer)] = layerName;
}

}  // namespace engine
